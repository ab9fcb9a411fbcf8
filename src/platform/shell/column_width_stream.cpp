/*
 * Writes column widths as little-endian 32-bit words with the count first, and reads them back
 * without going past the stream. A single static vector holds the copy for the whole program.
 */
#include "platform/shell/column_width_stream.h"

#include <algorithm>

namespace vantrel {
namespace {

void AppendInt32(std::vector<uint8_t>& stream, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // Least significant byte first, so 300 (0x12C) is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) stream.push_back(static_cast<uint8_t>((bits >> shift) & 0xFF));
}

int32_t Int32At(std::span<const uint8_t> stream, size_t offset) {
    uint32_t bits = 0;
    for (size_t byte = 0; byte < 4; ++byte) bits |= static_cast<uint32_t>(stream[offset + byte]) << (8 * byte);
    return static_cast<int32_t>(bits);
}

}  // namespace

std::vector<uint8_t> WriteColumnWidths(std::span<const int32_t> widths) {
    std::vector<uint8_t> stream;
    AppendInt32(stream, static_cast<int32_t>(widths.size()));
    for (int32_t width : widths) AppendInt32(stream, width);
    return stream;
}

std::vector<int32_t> ReadColumnWidths(std::span<const uint8_t> stream, int columnCount) {
    std::vector<int32_t> widths;
    if (stream.size() < 4) return widths;
    // Capping the stored count at columnCount means a stored 5 with columnCount 3 reads only 3
    // widths. A negative count keeps the loop from running.
    const int32_t count = std::min(Int32At(stream, 0), static_cast<int32_t>(columnCount));
    // The offset + 4 test stops at the last whole word, so a short stream gives fewer widths.
    for (size_t offset = 4; static_cast<int32_t>(widths.size()) < count && offset + 4 <= stream.size(); offset += 4)
        widths.push_back(Int32At(stream, offset));
    return widths;
}

std::vector<uint8_t>& SharedColumnWidthStream() {
    static std::vector<uint8_t> stream;
    return stream;
}

}  // namespace vantrel
