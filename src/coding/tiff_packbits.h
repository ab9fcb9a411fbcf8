#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

// Appends the PackBits coding of count bytes: runs of 4 to 128 equal bytes become a count byte
// 1 - n and the byte; other bytes gather into literal groups of up to 128 (count byte n - 1).
void PackBitsEncode(const uint8_t* source, int64_t count, std::vector<uint8_t>& dest);

// Undoes PackBits into out and answers the bytes written: a count byte n of 0..127 copies n + 1
// bytes, -127..-1 repeats the next byte 1 - n times, -128 is passed over. Runs are cut at the end
// of either buffer.
size_t PackBitsDecode(std::span<const uint8_t> packed, std::span<uint8_t> out);

}  // namespace vantrel
