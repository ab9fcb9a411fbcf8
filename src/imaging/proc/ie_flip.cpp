// Flips, inversion and comparison of imaging pictures.
#include "imaging/proc/ie_flip.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {

namespace {

// Source pixel x lands at width - 1 - x. 1-bit rows are moved bit by bit and other formats as
// whole pixels of bits / 8 bytes, so the byte order inside a pixel is kept.
void MirrorRow(const uint8_t* source, uint8_t* dest, int width, int bits) {
    if (bits == 1) {
        for (int x = 0; x < width; ++x) IESetBit(dest, width - 1 - x, IEGetBit(source, x));
        return;
    }
    const size_t bytes = static_cast<size_t>(bits / 8);
    for (int x = 0; x < width; ++x) std::memcpy(dest + (width - 1 - x) * bytes, source + x * bytes, bytes);
}

// Whether two rows agree in their first bits bits.
bool SameBits(const uint8_t* a, const uint8_t* b, int64_t bits) {
    const auto whole = static_cast<size_t>(bits / 8);
    if (std::memcmp(a, b, whole) != 0) return false;
    const int rest = static_cast<int>(bits % 8);
    if (rest == 0) return true;
    // Keeps the top rest bits of the last partial byte, so rest 3 gives 0xE0 and the padding bits
    // below are ignored.
    const auto mask = static_cast<uint8_t>(0xFF00 >> rest);
    return ((a[whole] ^ b[whole]) & mask) == 0;
}

}  // namespace

// Builds the flipped rows in a new picture of the same size and format, copies the palette across,
// then assigns the result back; the alpha channel is then flipped the same way by recursion.
void IEFlipBitmap(TIEBitmap& bitmap, TIEFlipDirection direction) {
    if (bitmap.IsEmpty()) return;
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight(), bits = bitmap.GetBitCount();
    TIEBitmap flipped(width, height, bitmap.GetPixelFormat());
    const auto rowLen = static_cast<size_t>(bitmap.GetRowLen());
    std::vector<uint8_t> row(rowLen);
    for (int y = 0; y < height; ++y) {
        std::memcpy(row.data(), bitmap.GetScanLine(y), rowLen);
        if (direction == TIEFlipDirection::Vertical) {
            std::memcpy(flipped.GetScanLine(height - 1 - y), row.data(), rowLen);
        } else {
            uint8_t* out = flipped.GetScanLine(y);
            // Cleared first, so the bits MirrorRow leaves untouched, such as the padding of 1-bit
            // rows, end up zero.
            std::memset(out, 0, rowLen);
            MirrorRow(row.data(), out, width, bits);
        }
    }
    flipped.UnmapAllRows();
    // Each palette entry is carried over to the flipped picture before it replaces the original.
    for (int i = 0; i < bitmap.GetPaletteLength(); ++i) {
        TBGRPixel entry;
        bitmap.GetPaletteEntry(i, entry);
        flipped.SetPaletteEntry(i, entry.Packed());
    }
    bitmap.AssignImage(flipped);
    if (bitmap.HasAlphaChannel()) IEFlipBitmap(*bitmap.GetAlphaChannel(), direction);
}

void IEInvertBitmap(TIEBitmap& bitmap) {
    // Row padding is inverted too, since the whole row length is passed.
    for (int y = 0; y < bitmap.GetHeight(); ++y) IEInvertBuffer(bitmap.GetScanLine(y), bitmap.GetRowLen());
    bitmap.UnmapAllRows();
}

bool IEBitmapsEqual(TIEBitmap& a, TIEBitmap& b) {
    if (&a == &b) return true;
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetPixelFormat() != b.GetPixelFormat() ||
        a.HasAlphaChannel() != b.HasAlphaChannel()) {
        return false;
    }
    for (int i = 0; i < a.GetPaletteLength(); ++i) {
        TBGRPixel pa, pb;
        a.GetPaletteEntry(i, pa);
        b.GetPaletteEntry(i, pb);
        if (!(pa == pb)) return false;
    }
    // Bits compared per row: width 10 at 1 bit compares one whole byte and the top 2 bits of the
    // next.
    const int64_t bits = int64_t{a.GetWidth()} * a.GetBitCount();
    std::vector<uint8_t> row(static_cast<size_t>(a.GetRowLen()));
    for (int y = 0; y < a.GetHeight(); ++y) {
        std::memcpy(row.data(), a.GetScanLine(y), row.size());
        if (!SameBits(row.data(), b.GetScanLine(y), bits)) return false;
    }
    // Alpha channels, present in both by the check above, are compared by the same rules.
    return !a.HasAlphaChannel() || IEBitmapsEqual(*a.GetAlphaChannel(), *b.GetAlphaChannel());
}

}  // namespace vantrel
