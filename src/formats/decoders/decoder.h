#pragma once
#include <cstdint>

#include "platform/errors.h"

namespace vantrel {

// Compressed data a decoder cannot take.
class EGraphicCompression : public Error { using Error::Error; };

[[noreturn]] inline void RaiseCompressionError(const char* message) { throw EGraphicCompression(message); }

// Base of the decompressors the picture readers create, one per compressed image. source holds
// packedSize bytes and dest room for unpackedSize units (bytes unless a decoder says otherwise);
// a decoder reads and writes only inside them, whatever the data claims, and says which of the
// two pointers it moves. Negative sizes count as 0.
class TDecoder {
public:
    virtual ~TDecoder() = default;

    virtual void Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) = 0;
    // Whether Decode moves dest past the units it wrote, so that its caller can tell output that
    // ended short of unpackedSize because the data ran out.
    virtual bool MovesDestPastOutput() const { return false; }
    // Called after the last Decode of an image.
    virtual void DecodeEnd() {}
    // Called before the first Decode of an image.
    virtual void DecodeInit() {}
    // Only the Targa decoder encodes; the others store nothing.
    virtual void Encode(const uint8_t* source, uint8_t* dest, uint32_t count, uint32_t& bytesStored);
};

inline void TDecoder::Encode(const uint8_t*, uint8_t*, uint32_t, uint32_t& bytesStored) { bytesStored = 0; }

}  // namespace vantrel
