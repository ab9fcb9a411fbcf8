#pragma once
#include <cstdint>
#include <span>

#include "conversion/bgr_triple.h"
#include "platform/stream.h"

namespace vantrel {

// Small bit, byte and row helpers shared by the codecs. Bits in a 1-bit row are numbered from
// the most significant bit of each byte: bit 0 is the value 128 of the first byte.

// Index of the palette entry nearest to pixelColor (0x00RRGGBB) by the sum of absolute channel
// differences; the first entry wins a tie; 0 for an empty palette.
int FindNearestColorIndex(std::span<const TBgrTriple> palette, uint32_t pixelColor);

inline void SetBitInRow(uint8_t* row, int64_t bit, bool value) {
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (bit & 7));
    if (value) {
        row[bit >> 3] |= mask;
    } else {
        row[bit >> 3] &= static_cast<uint8_t>(~mask);
    }
}

inline bool GetBitInRow(const uint8_t* row, int64_t bit) { return (row[bit >> 3] & (0x80u >> (bit & 7))) != 0; }

// Copies bitCount bits from source at sourceBit to dest at destBit; the destination bits
// outside the run keep their values.
void CopyBits(uint8_t* dest, const uint8_t* source, int64_t destBit, int64_t sourceBit, int64_t bitCount);

// True when the two colour values agree in their low three bytes (either kind of colour value).
constexpr bool SameRGB(uint32_t a, uint32_t b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

// Exchanges the first and third byte of count consecutive 3-byte pixels.
void SwapRedBlueRow(uint8_t* row, int64_t count);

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
