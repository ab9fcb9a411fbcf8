/*
 * Derives the bitmaps the writers encode from: 24-bit copies, 1-bit copies and row views for the
 * quantisers. Each producer answers null when the input already has the wanted form. Callers keep
 * the possibly-null owner and read from it or from the original, as the 1-bit producers do with
 * TrueColourPictureOf. One-bit output first tries a conversion that keeps the picture's own few
 * colours and falls back to ordered dithering to black and white.
 */
#include "conversion/codecs/output_picture.h"

#include <algorithm>

#include "conversion/codecs/bitmap_conversions.h"

namespace vantrel {

namespace {

std::unique_ptr<TBitmap> DitheredToBlackAndWhite(const TBitmap& trueColour) {
    auto dithered = std::make_unique<TBitmap>();
    CopyBitmapBits(trueColour, *dithered);
    ConvertTo1BitOrdered(*dithered);
    return dithered;
}

bool IsBlackOrWhite(const TBgrTriple& c) { return c == TBgrTriple{0, 0, 0} || c == TBgrTriple{255, 255, 255}; }

// A grey source has no palette.
bool SourceIsBlackAndWhite(const TIParams& params) {
    // Clamps PaletteCount to zero and to the stored palette's length, so a negative or oversized
    // count reads no further than the palette holds.
    const size_t count = std::min(static_cast<size_t>(std::max(params.PaletteCount, 0)), params.Palette.size());
    const auto end = params.Palette.begin() + static_cast<std::ptrdiff_t>(count);
    return std::all_of(params.Palette.begin(), end, IsBlackOrWhite);
}

bool HoldsOnlyGreys(const TBitmap& trueColour) {
    for (int y = 0; y < trueColour.Height(); ++y) {
        const uint8_t* pixel = trueColour.ScanLine(y);
        for (int x = 0; x < trueColour.Width(); ++x, pixel += 3) {
            // Steps three bytes per pixel, so the bitmap must be 24-bit, as TrueColourPictureOf
            // makes it.
            if (pixel[0] != pixel[1] || pixel[1] != pixel[2]) return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<TBitmap> OneBitPictureOf(const TBitmap& bitmap) {
    if (bitmap.PixelFormat() == pf1bit) return nullptr;
    std::unique_ptr<TBitmap> trueColour = TrueColourPictureOf(bitmap);
    const TBitmap& source = trueColour ? *trueColour : bitmap;
    TTwoColors colors;
    // TTwoColors is filled by the call but not used further here.
    if (auto twoColors = ConvertTwoColorTo1Bit(source, colors)) return twoColors;
    return DitheredToBlackAndWhite(source);
}

std::unique_ptr<TBitmap> OneBitPictureForSource(const TBitmap& bitmap, const TIParams& params) {
    if (bitmap.PixelFormat() == pf1bit) return CloneBitmap(bitmap);
    std::unique_ptr<TBitmap> trueColour = TrueColourPictureOf(bitmap);
    const TBitmap& source = trueColour ? *trueColour : bitmap;
    if (auto fewColors = ConvertFewColorsTo1Bit(source)) return fewColors;
    if (SourceIsBlackAndWhite(params) && HoldsOnlyGreys(source)) return DitheredToBlackAndWhite(source);
    return nullptr;
}

std::unique_ptr<TBitmap> TrueColourPictureOf(const TBitmap& bitmap) {
    if (bitmap.PixelFormat() == pf24bit) return nullptr;
    if (bitmap.PixelFormat() == pf1bit) {
        auto expanded = std::make_unique<TBitmap>();
        Convert1BitTo24(bitmap, *expanded);
        return expanded;
    }
    auto copy = CloneBitmap(bitmap);
    copy->SetPixelFormat(pf24bit);
    return copy;
}

TBgrPictureView PictureViewOf(const TBitmap& bitmap) {
    // The lambda captures the bitmap by reference, so the view must not outlive it.
    return TBgrPictureView{bitmap.Width(), bitmap.Height(), [&bitmap](int32_t row) {
                               return reinterpret_cast<const TRGBTriple*>(bitmap.ScanLine(row));
                           }};
}

}  // namespace vantrel
