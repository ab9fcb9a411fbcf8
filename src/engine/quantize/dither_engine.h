#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/quantize/color_lookup.h"

namespace vantrel {

// Maps the pixels of a picture row by row to palette indices. Callers visit a row's pixels
// from Column in Direction, calling DitherPixel once per pixel, then StartNextRow; rows
// alternate in direction, the first left to right. The plain engine maps each pixel to its
// nearest colour; the diffusing engines spread each pixel's error onto pixels not yet visited.
class TDitherEngine {
public:
    TDitherEngine(int32_t width, TColorLookup& lookup) : Lookup(lookup), Width(width) {}
    virtual ~TDitherEngine() = default;

    // Answers the palette index and the colour of that entry; strength (percent) is used by
    // Floyd-Steinberg only.
    virtual uint8_t DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b, int32_t strength);
    virtual void StartNextRow();

    int32_t Direction = 1;
    int32_t Column = 0;
    TColorLookup& Lookup;
    int32_t Width;
};

// Floyd-Steinberg error diffusion with an adjustable strength: 80 % of the error at strength 100.
class TFloydSteinbergDitherer : public TDitherEngine {
public:
    TFloydSteinbergDitherer(int32_t width, TColorLookup& lookup);
    uint8_t DitherPixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b, int32_t strength) override;
    void StartNextRow() override;

private:
    struct ChannelErrors {
        std::vector<int32_t> Row;  // errors carried to the next row, Width + 2 entries
        int32_t Current = 0;       // carried to the next pixel of this row
        int32_t Below = 0;
        int32_t BelowBehind = 0;
    };

    int32_t entry_ = 0;
    std::array<ChannelErrors, 3> channels_;
};

}  // namespace vantrel
