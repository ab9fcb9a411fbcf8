#pragma once
#include <cstdint>

#include "formats/decoders/decoder.h"

namespace vantrel {

// The run-length decoders of the readers. Each stops at the end of its packed bytes and at the
// end of its output (unpackedSize bytes unless said otherwise), cutting the run that would pass
// either; none of them moves dest.

// Targa packets (TTgaPixelReader). unpackedSize counts pixels; source moves past the last byte
// used. Colour depths 8, 15, 16, 24 and 32; others decode nothing.
class TTargaRLEDecoder : public TDecoder {
public:
    explicit TTargaRLEDecoder(uint32_t colorDepth) : colorDepth_(colorDepth) {}
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
    // Encodes count pixels of (depth + 1) / 8 bytes as Targa packets into dest, which holds at
    // least 2 x count x pixel bytes (a header per pixel at worst).
    void Encode(const uint8_t* source, uint8_t* dest, uint32_t count, uint32_t& bytesStored) override;

private:
    uint32_t colorDepth_;
};

// TIFF and PSD PackBits; dest moves past the bytes written, source does not move.
class TPackbitsRLEDecoder : public TDecoder {
public:
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
    bool MovesDestPastOutput() const override { return true; }
};

// PCX runs: a byte of 192 or more repeats the next byte (its low six bits) times, any other byte
// is itself. source does not move.
class TPCXRLEDecoder : public TDecoder {
public:
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
};

// SGI runs of 8-bit samples (header byte) or 16-bit samples (big-endian header word, samples kept
// in file order): count = header and 127, 0 ends; bit 7 set copies, clear repeats. source does
// not move.
class TSGIRLEDecoder : public TDecoder {
public:
    explicit TSGIRLEDecoder(uint8_t sampleSize) : sampleSize_(sampleSize) {}
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;

private:
    uint8_t sampleSize_;  // 8, anything else means 16
};

// Dr. Halo rows: a 2-byte row length, then headers h (0 ends): bit 7 clear copies h bytes, set
// repeats the next byte (h and 127) times. source moves past the end marker.
class TCUTRLEDecoder : public TDecoder {
public:
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
};

// Paint Shop Pro runs: h below 128 copies h bytes, otherwise repeats the next byte h - 128 times.
class TPSPRLEDecoder : public TDecoder {
public:
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
};

// Alias/Wavefront runs: a negative h copies -h bytes, 0..127 repeats the next byte h + 1 times.
class TRLADecoder : public TDecoder {
public:
    void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) override;
};

}  // namespace vantrel
