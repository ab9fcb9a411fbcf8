#pragma once
#include <cstdint>

#include "formats/decoders/decoder.h"

namespace vantrel {

// TIFF LZW strips (codes from the most significant bit, the width growing one code early). Stops
// at the end code, at the end of either buffer, or at a corrupt code, keeping what came before.
// dest moves past the bytes written; source does not move.
class TTIFFLZWDecoder : public TDecoder {
public:
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
    bool MovesDestPastOutput() const override { return true; }
};

// GIF LZW codes in one packed buffer (from the least significant bit), starting as after a Clear
// code. End codes and codes beyond the table are passed over; decoding goes on while codes and
// output room remain. A code size the 4096-entry table cannot hold (outside 2..11) decodes
// nothing. Neither pointer moves.
class TGIFLZWDecoder : public TDecoder {
public:
    explicit TGIFLZWDecoder(uint8_t initialCodeSize) : initialCodeSize_(initialCodeSize) {}
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;

private:
    uint8_t initialCodeSize_;
};

}  // namespace vantrel
