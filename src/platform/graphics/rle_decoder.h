#pragma once
#include <cstdint>
#include <span>

#include "platform/dib_section.h"

namespace vantrel {

// Expands BI_RLE8 (8 bits per pixel) or BI_RLE4 (4 bits) data into the zero-filled pixels of a
// bottom-up section, from memory row 0 upward. Runs and literals are cut at the row's end,
// deltas that leave the bitmap end the decoding, and pixels never written stay index 0.
// Data that ends inside a command raises EInvalidGraphic; data that ends between commands
// keeps what was decoded.
void DecodeRle(std::span<const uint8_t> data, DibSection& target);

}  // namespace vantrel
