#pragma once
#include <cstdint>

#include "formats/decoders/decoder.h"

namespace vantrel {

// Decoders of one-dimensional CCITT fax rows (ITU-T T.4) into rows of one bit per pixel, the most
// significant bit first, 1 for black, each row starting on a byte boundary. unpackedSize is the
// size of the target in bytes; neither pointer moves; nothing is raised: a row that ends early
// stays white from there on, and decoding stops when the data is used up or the target is full.
class TCCITTDecoder : public TDecoder {
public:
    // options: the TIFF T4Options value, kept only; reverseBits: the data's bytes are stored
    // lowest bit first; wordAligned: each row's code starts on a 16-bit boundary of the data.
    TCCITTDecoder(uint32_t options, bool reverseBits, bool wordAligned, uint32_t width);

    uint32_t Options() const { return options_; }

protected:
    bool reverseBits_;
    bool wordAligned_;
    uint32_t width_;

private:
    uint32_t options_;
};

// Group 3 data: every row follows an EOL code.
class TCCITTFax3Decoder : public TCCITTDecoder {
public:
    using TCCITTDecoder::TCCITTDecoder;
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
};

// Modified Huffman rows without EOL codes, each starting on a byte (or word) boundary.
class TCCITTMHDecoder : public TCCITTDecoder {
public:
    using TCCITTDecoder::TCCITTDecoder;
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
};

}  // namespace vantrel
