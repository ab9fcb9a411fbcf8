#pragma once
#include <cstdint>

#include "formats/decoders/decoder.h"

namespace vantrel {

// ThunderScan 4-bit grey (TIFF compression 32809): runs, 2-bit and 3-bit deltas and raw pixels,
// two pixels per output byte, the first in the high nibble. Each row holds width bytes
// (2 x width pixels) and starts a new code sequence; unpackedSize counts the output bytes of all
// rows. Neither pointer moves.
class TThunderDecoder : public TDecoder {
public:
    explicit TThunderDecoder(uint32_t width) : width_(width) {}
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;

private:
    uint32_t width_;
};

}  // namespace vantrel
