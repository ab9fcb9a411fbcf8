#include "coding/tiff_fill_order.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr uint32_t kLowestBitFirst = 2;

// Compressions whose decoders take the stored bytes as they are.
bool KeepsStoredBitOrder(uint32_t compression) {
    constexpr uint32_t kModifiedHuffman = 2, kGroup3 = 3, kGroup4 = 4, kOldJpeg = 6, kJpeg = 7,
                       kModifiedHuffmanWords = 32771;
    switch (compression) {
        case kModifiedHuffman:
        case kGroup3:
        case kGroup4:
        case kModifiedHuffmanWords:
        case kOldJpeg:
        case kJpeg: return true;
        default: return false;
    }
}

}  // namespace

// The byte is spread into five copies, one bit picked from each, gathered by the remainder.
uint8_t ReversedBits(uint8_t byte) { return static_cast<uint8_t>((byte * 0x0202020202ULL & 0x010884422010ULL) % 1023); }

void RestoreTiffBitOrder(std::span<uint8_t> stored, uint32_t fillOrder, uint32_t compression) {
    if (fillOrder == kLowestBitFirst && !KeepsStoredBitOrder(compression)) {
        std::ranges::transform(stored, stored.begin(), ReversedBits);
    }
}

}  // namespace vantrel
