#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

class TIEBitmap;

// Decodes one JPEG-compressed strip or tile (with the file's JPEG tables, when it has them) and
// copies it into the ie24RGB picture with its top-left pixel at (left, top), clipped to the
// picture. The strip is read with parameters of its own, so the caller's stay as they are.
// rgbComponents: the data's three components are R, G, B (photometric RGB), not YCbCr.
// Sets aborting when the data cannot be decoded whole.
void IETIFFDecodeJpegBlock(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           TIEBitmap& picture, int32_t left, int32_t top, bool& aborting);

}  // namespace vantrel
