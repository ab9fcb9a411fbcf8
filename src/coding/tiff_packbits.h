#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// Appends the PackBits coding of count bytes: runs of 4 to 128 equal bytes become a count byte
// 1 - n and the byte; other bytes gather into literal groups of up to 128 (count byte n - 1).
void PackBitsEncode(const uint8_t* source, int64_t count, std::vector<uint8_t>& dest);

}  // namespace vantrel
