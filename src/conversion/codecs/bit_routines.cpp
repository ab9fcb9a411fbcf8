#include "conversion/codecs/bit_routines.h"

#include <cstdlib>

namespace vantrel {

int FindNearestColorIndex(std::span<const TBgrTriple> palette, uint32_t pixelColor) {
    const int red = static_cast<int>((pixelColor >> 16) & 0xFF);
    const int green = static_cast<int>((pixelColor >> 8) & 0xFF);
    const int blue = static_cast<int>(pixelColor & 0xFF);
    int best = 0;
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
    for (; bitCount >= 8; bitCount -= 8, destBit += 8, sourceBit += 8) dest[destBit >> 3] = source[sourceBit >> 3];
    for (; bitCount > 0; --bitCount) SetBitInRow(dest, destBit++, GetBitInRow(source, sourceBit++));
}

void SwapRedBlueRow(uint8_t* row, int64_t count) {
    for (int64_t i = 0; i < count; ++i, row += 3) SwapBytes(row[0], row[2]);
}

void SafeStreamWrite(TStream& stream, bool& failed, const void* buffer, int64_t count) {
    if (count > 0 && stream.Write(buffer, count) < count) failed = true;
}

}  // namespace vantrel
