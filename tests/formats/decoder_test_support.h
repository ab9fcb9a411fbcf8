#pragma once
#include <cstdint>
#include <vector>

#include "formats/decoders/decoder.h"

namespace vantrel::testing {

using Bytes = std::vector<uint8_t>;

// Runs the decoder over the packed bytes into a buffer of outSize bytes that starts as 0xEE, so
// that bytes left alone show.
inline Bytes DecodeToBuffer(TDecoder& decoder, const Bytes& packed, size_t outSize) {
    Bytes out(outSize, 0xEE);
    const uint8_t* source = packed.data();
    uint8_t* dest = out.data();
    decoder.Decode(source, dest, static_cast<int32_t>(packed.size()), static_cast<int32_t>(outSize));
    return out;
}

}  // namespace vantrel::testing
