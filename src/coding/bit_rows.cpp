// Bit, pixel and palette routines on raw rows.
#include "coding/bit_rows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vantrel {

namespace {

// Packs a 3-byte blue-green-red pixel into the 0x00RRGGBB form that FindNearestColorIndex and
// ColorIndexLookup take; e.g. bytes 10, 20, 30 give 0x001E140A.
uint32_t PixelColorOf(const uint8_t* bgr) { return uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0]; }

}  // namespace

int FindNearestColorIndex(std::span<const TBgrTriple> palette, uint32_t pixelColor) {
    const int red = static_cast<int>((pixelColor >> 16) & 0xFF);
    const int green = static_cast<int>((pixelColor >> 8) & 0xFF);
    const int blue = static_cast<int>(pixelColor & 0xFF);
    int best = 0;
    // Far above the largest possible distance, 3 x 255 = 765, so the first entry always takes it;
    // the strict < below keeps the earliest of equal distances, and an empty palette leaves 0.
    int bestDistance = 0x1FFFFFF;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int distance = std::abs(palette[i].Red - red) + std::abs(palette[i].Green - green) +
                             std::abs(palette[i].Blue - blue);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void CopyBits(uint8_t* dest, const uint8_t* source, int64_t destBit, int64_t sourceBit, int64_t bitCount) {
    // Whole bytes at once when both runs are byte-aligned alike; bit by bit at the ragged ends.
    while (bitCount > 0 && ((destBit | sourceBit) & 7) != 0) {
        SetBitInRow(dest, destBit++, GetBitInRow(source, sourceBit++));
        --bitCount;
    }
    // Reached with bits left only when both positions sit on byte boundaries; when they differ
    // modulo 8 (e.g. destBit 3, sourceBit 5) the loop above never finds both aligned and copies
    // every bit itself.
    for (; bitCount >= 8; bitCount -= 8, destBit += 8, sourceBit += 8) dest[destBit >> 3] = source[sourceBit >> 3];
    // The last 0 to 7 bits, which would not fill a whole byte.
    for (; bitCount > 0; --bitCount) SetBitInRow(dest, destBit++, GetBitInRow(source, sourceBit++));
}

void SwapRedBlueRow(uint8_t* row, int64_t count) {
    // The row must hold 3 x count bytes; count 0 touches nothing.
    for (int64_t i = 0; i < count; ++i, row += 3) std::swap(row[0], row[2]);
}

int64_t ConvertRowBits(const uint8_t* source, uint8_t* dest, int sourceBits, const ColorIndexLookup& indexOf,
                       std::span<const TBgrTriple> palette, int32_t width, int destBits) {
    // Palette index of pixel x: 1-bit rows give 0 or 1, 4-bit rows take the high nibble for even x
    // and the low one for odd x, colour rows ask indexOf.
    auto index = [&](int32_t x) -> int {
        switch (sourceBits) {
            case 1: return GetBitInRow(source, x) ? 1 : 0;
            case 4: return (source[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
            case 8: return source[x];
            default: return indexOf ? indexOf(PixelColorOf(source + 3 * x)) : 0;
        }
    };
    switch (destBits) {
        case 1:
            // Any nonzero index becomes a set bit, so index 2 in a 4-bit source is written as 1;
            // e.g. width 10 fills and returns 2 bytes.
            std::fill_n(dest, (width + 7) / 8, 0);
            for (int32_t x = 0; x < width; ++x) SetBitInRow(dest, x, index(x) != 0);
            return (width + 7) / 8;
        case 4:
            // The OR below needs zeroed bytes; x 0 with index 3 and x 1 with index 9 give the byte
            // 0x39.
            std::fill_n(dest, (width + 1) / 2, 0);
            for (int32_t x = 0; x < width; ++x) dest[x / 2] |= static_cast<uint8_t>((index(x) & 0x0F) << (x % 2 == 0 ? 4 : 0));
            return (width + 1) / 2;
        case 8:
            for (int32_t x = 0; x < width; ++x) dest[x] = static_cast<uint8_t>(index(x));
            return width;
        default:
            for (int32_t x = 0; x < width; ++x) {
                TBgrTriple c;
                // A 32-bit source steps 4 bytes a pixel and drops the fourth; the first three are
                // already blue, green, red.
                if (sourceBits >= 24) {
                    const uint8_t* p = source + x * (sourceBits / 8);
                    c = TBgrTriple{p[0], p[1], p[2]};
                } else if (sourceBits == 1 && palette.empty()) {
                    c = GetBitInRow(source, x) ? TBgrTriple{255, 255, 255} : TBgrTriple{};
                } else {
                    const size_t i = static_cast<size_t>(index(x));
                    // An index at or past the palette's end comes out black.
                    c = i < palette.size() ? palette[i] : TBgrTriple{};
                }
                dest[3 * x] = c.Blue;
                dest[3 * x + 1] = c.Green;
                dest[3 * x + 2] = c.Red;
            }
            // 24-bit output, three bytes a pixel whatever the source.
            return int64_t{width} * 3;
    }
}

}  // namespace vantrel
