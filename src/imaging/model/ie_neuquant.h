#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;

// Kohonen self-organising colour map (NeuQuant) in 32-bit integer arithmetic: netsize neurons
// learn the colours of a sample of an ie24RGB picture's pixels, picked with a prime stride.
class TIENeuQuant {
public:
    // Learns the picture; netsize 8..256, sampleFactor 1..30 (1 learns every pixel).
    TIENeuQuant(TIEBitmap& bitmap, int netsize, int sampleFactor);

    // The learnt colours in network order (netsize entries).
    const std::vector<TBGRPixel>& Palette() const { return palette_; }
    // The index of the nearest colour of the palette.
    int Lookup(TBGRPixel color) const;

private:
    struct Neuron {
        std::array<int32_t, 3> c{};  // blue, green, red
        int32_t home = 0;           // position before sorting = palette index
    };

    void Learn(TIEBitmap& bitmap);
    int Contest(int32_t b, int32_t g, int32_t r);
    void MoveNeighbours(int rad, int winner, int32_t b, int32_t g, int32_t r);
    void ComputeRadPower(int rad, int32_t alpha);
    void Unbias();
    void BuildIndex();

    int netsize_;
    int sampleFactor_;
    std::vector<Neuron> network_;
    std::vector<int32_t> bias_;
    std::vector<int32_t> freq_;
    std::vector<int32_t> radPower_;
    std::array<int32_t, 256> netIndex_{};
    std::vector<TBGRPixel> palette_;
};

// The learning sample factor: for -1 chosen from the pixel count (1 below 2000 pixels, up to
// 30), else from a quality 0..100 (100 gives 1, 0 gives 30).
int IENeuQuantSampleFactor(int64_t pixelCount, int quality);

}  // namespace vantrel
