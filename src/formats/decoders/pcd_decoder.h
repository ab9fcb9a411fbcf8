#pragma once
#include <cstdint>
#include <span>

#include "formats/decoders/decoder.h"
#include "platform/stream.h"

namespace vantrel {

// The planes of a Photo-CD resolution, filled with the upsampled lower resolution; the decoder
// adds its deltas to them.
struct TPCDPlanes {
    std::span<uint8_t> Luma;
    std::span<uint8_t> Chroma1;
    std::span<uint8_t> Chroma2;
};

// The Huffman-coded delta planes of the two highest Photo-CD resolutions, read from the stream
// (positioned at the resolution's Huffman tables) in blocks of 2048 bytes; a short block raises
// EReadError. Rows and positions outside the planes are decoded but not written. A row of the
// unknown type 1 raises EAbort.
class TPCDDecoder : public TDecoder {
public:
    explicit TPCDDecoder(TStream& stream) : stream_(stream) {}

    // source points to a TPCDPlanes record; packedSize is the luma row width in pixels and
    // unpackedSize the number of luma rows (the row number that ends decoding); dest is unused.
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
    void DecodePlanes(const TPCDPlanes& planes, uint32_t width, uint32_t stopRow);

private:
    TStream& stream_;
};

}  // namespace vantrel
