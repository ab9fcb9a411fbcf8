#pragma once
#include <cstdint>
#include <span>

#include "coding/bgr_triple.h"
#include "coding/bit_rows.h"
#include "platform/stream.h"

namespace vantrel {

// Small bit, byte and row helpers of the codecs (with the row routines of coding/bit_rows.h).

// True when the two colour values agree in their low three bytes (either kind of colour value).
constexpr bool SameRGB(uint32_t a, uint32_t b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

// Bytes of a row of width pixels, rounded up to whole 32-bit words.
constexpr int64_t ScanlineBytes(int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

constexpr uint32_t SwapDWord(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}
constexpr uint16_t SwapWord(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

inline void SwapBytes(uint8_t& a, uint8_t& b) {
    const uint8_t t = a;
    a = b;
    b = t;
}

// Writes count bytes; sets failed when fewer were written (never clears it).
void SafeStreamWrite(TStream& stream, bool& failed, const void* buffer, int64_t count);

constexpr int32_t IMin(int32_t a, int32_t b) { return a < b ? a : b; }
constexpr int32_t IMax(int32_t a, int32_t b) { return a > b ? a : b; }

constexpr TBgrTriple MakeRGB(uint8_t red, uint8_t green, uint8_t blue) { return TBgrTriple{blue, green, red}; }

}  // namespace vantrel
