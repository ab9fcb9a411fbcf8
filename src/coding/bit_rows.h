#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "coding/bgr_triple.h"

namespace vantrel {

// Bit, pixel and palette routines on raw rows, shared by the codecs and the imaging library.
// Bits in a 1-bit row are numbered from the most significant bit of each byte: bit 0 is the
// value 128 of the first byte.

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

// Exchanges the first and third byte of count consecutive 3-byte pixels.
void SwapRedBlueRow(uint8_t* row, int64_t count);

// Index of the palette entry nearest to pixelColor (0x00RRGGBB) by the sum of absolute channel
// differences; the first entry wins a tie; 0 for an empty palette.
int FindNearestColorIndex(std::span<const TBgrTriple> palette, uint32_t pixelColor);

// The palette index a quantiser gives a colour (0x00RRGGBB).
using ColorIndexLookup = std::function<int(uint32_t pixelColor)>;

// Converts one row of width pixels from sourceBits (1, 4, 8, 24, 32) to destBits (1, 4, 8, 24)
// and answers the bytes written. Colour sources get their indexes from indexOf (0 without
// one), indexed sources their colours from the palette (black beyond it); 1-bit sources without
// a palette are black and white.
int64_t ConvertRowBits(const uint8_t* source, uint8_t* dest, int sourceBits, const ColorIndexLookup& indexOf,
                       std::span<const TBgrTriple> palette, int32_t width, int destBits);

}  // namespace vantrel
