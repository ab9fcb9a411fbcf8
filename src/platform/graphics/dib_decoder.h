#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/dib_section.h"
#include "platform/graphics/dib_header.h"

namespace vantrel {

// Decodes the pixel data of a DIB into a new bottom-up section. Indexed depths keep their depth
// and colour table (biClrUsed = the entries read); run-length data is expanded; 16-bit 5-5-5
// and 5-6-5 and 32-bit 8-8-8 pixels are kept; other bit-field layouts become plain 32-bit
// pixels with the channels scaled to 8 bits (alpha in the fourth byte). Plain data may lack
// only the padding of its last row; anything shorter raises EInvalidGraphic.
BitmapHandle DecodeDib(const DibHeader& header, const std::vector<RGBQUAD>& colors, std::span<const uint8_t> pixels);

}  // namespace vantrel
