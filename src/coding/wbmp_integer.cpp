/*
 * Writes and reads the variable-length integers of wireless bitmap headers.
 */
#include "coding/wbmp_integer.h"

#include <algorithm>

namespace vantrel {

namespace {
constexpr int kLongestIntegerRead = 4;
}

std::vector<uint8_t> EncodeWbmpInteger(uint32_t value) {
    std::vector<uint8_t> groups;
    // Groups come out lowest first and are then reversed: 300 gives 2 and 44, stored as 0x82 0x2C.
    do {
        groups.push_back(static_cast<uint8_t>(value & 0x7F));
        value >>= 7;
    } while (value != 0);
    std::reverse(groups.begin(), groups.end());
    for (size_t i = 0; i + 1 < groups.size(); ++i) groups[i] |= 0x80;
    return groups;
}

bool ReadWbmpInteger(TStream& stream, uint32_t& value) {
    value = 0;
    // After four bytes the read stops, even if the last one had bit 7 set.
    for (int i = 0; i < kLongestIntegerRead; ++i) {
        uint8_t byte = 0;
        if (stream.Read(&byte, 1) != 1) return false;
        value = value << 7 | (byte & 0x7Fu);
        if ((byte & 0x80) == 0) break;
    }
    return true;
}

}  // namespace vantrel
