#pragma once
// Run-length coding of BMP rows (BI_RLE8 and BI_RLE4).
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

// Appends one row of palette indices coded as RLE8 or RLE4 runs and literals, ended by the
// end-of-line code (0, 0); answers the bytes appended. Runs hold at most 255 pixels; RLE4
// indices are taken modulo 16.
int64_t IEEncodeRLE8Row(std::span<const uint8_t> indices, std::vector<uint8_t>& output);
int64_t IEEncodeRLE4Row(std::span<const uint8_t> indices, std::vector<uint8_t>& output);

}  // namespace vantrel
