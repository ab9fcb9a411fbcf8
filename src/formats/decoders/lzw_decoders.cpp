/*
 * Adapts the two LZW coders to the decoder interface, clamping negative sizes to empty spans.
 */
#include "formats/decoders/lzw_decoders.h"

#include <algorithm>
#include <span>

#include "coding/lzw_coders.h"

namespace vantrel {

void TTIFFLZWDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    // The coder returns the number of bytes written, so dest ends just past the output.
    dest += TiffLzwDecodeStrip(std::span(source, static_cast<size_t>(std::max(packedSize, 0))),
                               std::span(dest, static_cast<size_t>(std::max(unpackedSize, 0))));
}

void TGIFLZWDecoder::Decode(const uint8_t*& source, uint8_t*& dest, int32_t packedSize, int32_t unpackedSize) {
    // The count written is dropped, so neither pointer moves.
    GifLzwDecodePacked(std::span(source, static_cast<size_t>(std::max(packedSize, 0))), initialCodeSize_,
                       std::span(dest, static_cast<size_t>(std::max(unpackedSize, 0))));
}

}  // namespace vantrel
