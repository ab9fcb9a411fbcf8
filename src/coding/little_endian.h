/*
 * Reads and writes 16- and 32-bit values least significant byte first, either in place or appended
 * to a vector; the 32-bit forms are built from two 16-bit halves, low half first.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// Little-endian numbers in byte buffers, as the file formats of the codecs store them.

constexpr uint16_t GetLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Bytes 78 56 34 12 (hex) read as 0x12345678.
constexpr uint32_t GetLE32(const uint8_t* p) { return GetLE16(p) | uint32_t{GetLE16(p + 2)} << 16; }

constexpr void PutLE16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}
constexpr void PutLE32(uint8_t* p, uint32_t value) {
    PutLE16(p, static_cast<uint16_t>(value));
    PutLE16(p + 2, static_cast<uint16_t>(value >> 16));
}

inline void AppendLE16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void AppendLE32(std::vector<uint8_t>& out, uint32_t value) {
    AppendLE16(out, static_cast<uint16_t>(value));
    AppendLE16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace vantrel
