/*
 * Walks an IIM stream header by header. Each data set's span points into the caller's bytes, so
 * the result lives only as long as they do.
 */
#include "coding/iim_data_sets.h"

namespace vantrel {

namespace {

constexpr uint8_t kMarker = 0x1C;
constexpr size_t kHeader = 5;
constexpr size_t kExtendedHeader = 9;

uint32_t BigEndian(std::span<const uint8_t> bytes) {
    uint32_t value = 0;
    for (uint8_t byte : bytes) value = (value << 8) | byte;
    return value;
}

// The length of an extended data set: a signed 32-bit count, taken without its sign.
size_t ExtendedLength(std::span<const uint8_t> field) {
    // The four bytes are read as a signed count and made positive in 64 bits, so 0x80000000 gives
    // 2147483648 without overflow.
    const auto length = static_cast<int64_t>(static_cast<int32_t>(BigEndian(field)));
    return static_cast<size_t>(length < 0 ? -length : length);
}

}  // namespace

std::vector<TIimDataSet> ParseIimDataSets(std::span<const uint8_t> bytes, bool lastMarkerOfRun) {
    std::vector<TIimDataSet> dataSets;
    size_t position = 0;
    while (position < bytes.size() && bytes[position] != kMarker) ++position;
    while (lastMarkerOfRun && position + 1 < bytes.size() && bytes[position + 1] == kMarker) ++position;
    while (position < bytes.size() && bytes[position] == kMarker && bytes.size() - position >= kHeader) {
        const std::span<const uint8_t> header = bytes.subspan(position);
        // Only the top bit of the first length byte is used; in the extended form the length is
        // always the four bytes after the five-byte header.
        const bool extended = (header[3] & 0x80) != 0;
        if (extended && header.size() < kExtendedHeader) break;
        const size_t start = extended ? kExtendedHeader : kHeader;
        const size_t length = extended ? ExtendedLength(header.subspan(5, 4)) : BigEndian(header.subspan(3, 2));
        // Compared against the bytes left rather than summing start + length, so a huge length
        // cannot wrap.
        if (length > header.size() - start) break;
        dataSets.push_back({header[1], header[2], header.subspan(start, length)});
        // The next data set starts right after this data; a byte there that is not a marker ends
        // the list.
        position += start + length;
    }
    return dataSets;
}

}  // namespace vantrel
