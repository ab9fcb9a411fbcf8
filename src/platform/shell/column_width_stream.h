#pragma once
// The column widths every shell list shares: the column count, then each width, all 32-bit
// little-endian.
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

std::vector<uint8_t> WriteColumnWidths(std::span<const int32_t> widths);
// The widths of the first min(stored count, columnCount) columns, fewer when the stream ends
// early; nothing for a negative count.
std::vector<int32_t> ReadColumnWidths(std::span<const uint8_t> stream, int columnCount);

// The stream of the whole program.
std::vector<uint8_t>& SharedColumnWidthStream();

}  // namespace vantrel
