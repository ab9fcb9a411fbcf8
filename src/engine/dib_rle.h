#pragma once
#include <cstdint>
#include <span>

#include "engine/fast_dib.h"

namespace vantrel {

// Decodes run-length compressed DIB data (8-bit or 4-bit) into a sized bitmap of that depth,
// from memory row 0 upward. Every run, literal and delta is bounded by the bitmap and by the
// end of the data; decoding stops at the end-of-bitmap escape, after the last row, or when the
// data runs out.
void DecodeRle8(std::span<const uint8_t> data, TQxDIB& dib);
void DecodeRle4(std::span<const uint8_t> data, TQxDIB& dib);

}  // namespace vantrel
