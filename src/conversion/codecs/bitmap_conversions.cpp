/*
 * Converts bitmaps between 24-bit and 1-bit forms and copies them. Ordered dithering maps each
 * pixel's weighted luminance onto 65 levels and compares it with an 8 x 8 threshold matrix. The
 * few-colour conversions first count distinct colours with a hash set, then build a 1-bit copy
 * whose darker colour takes the clear bits. Conversions in place build the result in a separate
 * bitmap and copy it back with CopyBitmapBits, and RowProgress reports a percentage after each
 * row.
 */
#include "conversion/codecs/bitmap_conversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "conversion/codecs/bit_routines.h"
#include "imaging/model/hash1.h"
#include "imaging/model/ie_tbitmap_utils.h"

namespace vantrel {
namespace {

// Ordered-dither thresholds, indexed [x mod 8][y mod 8].
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// Weighted sum of the channels, 0 (black) to 99 x 255 (white).
constexpr int WeightedLuminance(int red, int green, int blue) { return 21 * red + 71 * green + 7 * blue; }
// Equals 99 x 255 = 25245, the luminance of white, which scales luminance onto the dither levels.
constexpr int kWhiteLuminance = WeightedLuminance(255, 255, 255);
// 65 levels, so that white lies above every threshold and black on or below every one.
constexpr int kDitherLevels = 64;

// Calls the handler after every row with the truncated percentage done.
class RowProgress {
public:
    // The step divides by rows + 0.5, so the last row reports just under 100: for 200 rows, 200 x
    // 100 / 200.5 = 99.75, reported as 99.
    RowProgress(const TCodecProgress& handler, int rows) : handler_(handler), step_(100.0 / (rows + 0.5)) {}
    void RowDone(int rowsDone) const {
        if (handler_) handler_(static_cast<int>(step_ * rowsDone));
    }

private:
    const TCodecProgress& handler_;
    double step_;
};

// Reads a 24-bit pixel stored blue, green, red as the colour value 0x00RRGGBB.
uint32_t PixelColorAt(const uint8_t* pixel) {
    return static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 | static_cast<uint32_t>(pixel[2]) << 16;
}

// Divides the weighted sum by 100 and rounds to the nearest integer: white gives 25245 / 100 =
// 252.45, so 252.
int RoundedLuminance(uint32_t pixelColor) {
    const int luminance = WeightedLuminance((pixelColor >> 16) & 0xFF, (pixelColor >> 8) & 0xFF, pixelColor & 0xFF);
    return static_cast<int>(std::nearbyint(luminance / 100.0));
}

RGBQUAD QuadOf(uint32_t pixelColor) {
    return RGBQUAD{static_cast<uint8_t>(pixelColor), static_cast<uint8_t>(pixelColor >> 8),
                   static_cast<uint8_t>(pixelColor >> 16), 0};
}

// The number of distinct colours of the picture, counted until a row brings a third (so 3 or
// more stands for "more than two"), and the first two of them, scanning rows from the top.
int CountFirstColors(const TBitmap& bitmap, TTwoColors& colors) {
    THash1 seen(13);
    // The count is tested only between rows, so one row can add several colours past the second
    // and the result can exceed 3.
    for (int y = 0; y < bitmap.Height() && seen.Count() <= 2; ++y) {
        const uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint32_t color = PixelColorAt(row + 3 * x);
            // Insert reports false for a colour already seen, so only new colours raise the count
            // and become Color0 or Color1.
            if (!seen.Insert(color)) continue;
            if (seen.Count() == 1) colors.Color0 = color;
            if (seen.Count() == 2) colors.Color1 = color;
        }
    }
    return static_cast<int>(seen.Count());
}

// A 1-bit copy of a 24-bit picture of the count (1 or 2) colours found: clear bits for the
// darker one, the colours as its colour table.
std::unique_ptr<TBitmap> OneBitInItsColors(const TBitmap& bitmap, TTwoColors& colors, int count) {
    auto oneBit = std::make_unique<TBitmap>();
    oneBit->SetPixelFormat(pf1bit);
    oneBit->SetSize(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* source = bitmap.ScanLine(y);
        uint8_t* target = oneBit->ScanLine(y);
        // Every pixel not of Color0 gets a set bit; with one colour all bits stay clear.
        for (int x = 0; x < bitmap.Width(); ++x) SetBitInRow(target, x, PixelColorAt(source + 3 * x) != colors.Color0);
    }
    // When the second colour is darker, the bits are flipped and the colours swapped so the darker
    // one stays at index 0; equal rounded luminance keeps the first colour found at 0.
    if (count == 2 && RoundedLuminance(colors.Color1) < RoundedLuminance(colors.Color0)) {
        InvertBitmapBits(*oneBit);
        std::swap(colors.Color0, colors.Color1);
    }
    const RGBQUAD table[2] = {QuadOf(colors.Color0), QuadOf(colors.Color1)};
    oneBit->SetColors(std::span<const RGBQUAD>(table, static_cast<size_t>(count)));
    return oneBit;
}

}  // namespace

int BitsPerPixelOf(TPixelFormat format) { return IETBitmapPixelFormatBits(format); }

std::unique_ptr<TBitmap> CloneBitmap(const TBitmap& bitmap) {
    auto copy = std::make_unique<TBitmap>();
    CopyBitmapBits(bitmap, *copy);
    return copy;
}

void CopyBitmapBits(const TBitmap& source, TBitmap& dest) {
    dest.SetSize(1, 1);
    dest.SetPixelFormat(source.PixelFormat());
    // An empty source leaves dest 1 x 1 in the source's pixel format, not empty.
    if (source.Width() == 0 || source.Height() == 0) return;
    dest.SetSize(source.Width(), source.Height());
    dest.SetColors(source.Colors());
    // The bits a pixel is stored in: 16 for 5-5-5 pixels, which the format counts as 15.
    const auto rowBytes = static_cast<size_t>(ScanlineBytes(source.Width(), source.Handle()->BitCount()));
    for (int y = 0; y < source.Height(); ++y) std::memcpy(dest.ScanLine(y), source.ScanLine(y), rowBytes);
}

void InvertBitmapBits(TBitmap& bitmap) {
    if (!bitmap.Handle()) return;
    for (uint8_t& byte : bitmap.Handle()->bits) byte = static_cast<uint8_t>(~byte);
}

void ConvertTo1BitOrdered(TBitmap& bitmap, const TCodecProgress& progress) {
    if (bitmap.PixelFormat() != pf24bit || bitmap.Width() == 0 || bitmap.Height() == 0) return;
    TBitmap dithered;
    dithered.SetPixelFormat(pf1bit);
    dithered.SetSize(bitmap.Width(), bitmap.Height());
    const RowProgress rows(progress, bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* source = bitmap.ScanLine(y);
        uint8_t* target = dithered.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x, source += 3) {
            // The level runs from 0 to 64: white reaches 64 and beats the largest threshold 63,
            // black gives 0 and beats none, since the test is strictly greater.
            const int level = WeightedLuminance(source[2], source[1], source[0]) * kDitherLevels / kWhiteLuminance;
            SetBitInRow(target, x, level > kBayer[x % 8][y % 8]);
        }
        rows.RowDone(y + 1);
    }
    const RGBQUAD blackAndWhite[2] = {QuadOf(0), QuadOf(0xFFFFFF)};
    dithered.SetColors(blackAndWhite);
    // Replaces the bitmap's format, size, colour table and pixels with the dithered copy.
    CopyBitmapBits(dithered, bitmap);
}

std::unique_ptr<TBitmap> ConvertTwoColorTo1Bit(const TBitmap& bitmap, TTwoColors& colors) {
    // colors is filled by the count even when null is returned.
    if (bitmap.PixelFormat() != pf24bit || CountFirstColors(bitmap, colors) != 2) return nullptr;
    return OneBitInItsColors(bitmap, colors, 2);
}

std::unique_ptr<TBitmap> ConvertFewColorsTo1Bit(const TBitmap& bitmap) {
    if (bitmap.PixelFormat() != pf24bit) return nullptr;
    TTwoColors colors;
    const int count = CountFirstColors(bitmap, colors);
    // A count of 0 only comes from an empty picture; 3 or more means too many colours.
    return count == 1 || count == 2 ? OneBitInItsColors(bitmap, colors, count) : nullptr;
}

void Convert1BitTo24(const TBitmap& source, TBitmap& dest, const TCodecProgress& progress) {
    if (source.PixelFormat() != pf1bit) return;
    // Resizing dest would destroy the source's pixels when both are one bitmap, so the conversion
    // reads from a clone instead.
    if (&source == &dest) {
        const std::unique_ptr<TBitmap> copy = CloneBitmap(source);
        Convert1BitTo24(*copy, dest, progress);
        return;
    }
    const std::span<const RGBQUAD> table = source.Colors();
    // A missing table entry falls back to black for clear and white for set bits.
    const RGBQUAD clear = table.size() >= 1 ? table[0] : QuadOf(0);
    const RGBQUAD set = table.size() >= 2 ? table[1] : QuadOf(0xFFFFFF);
    dest.SetSize(1, 1);
    dest.SetPixelFormat(pf24bit);
    dest.SetSize(source.Width(), source.Height());
    const RowProgress rows(progress, source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* bits = source.ScanLine(y);
        uint8_t* target = dest.ScanLine(y);
        for (int x = 0; x < source.Width(); ++x, target += 3) {
            const RGBQUAD& color = GetBitInRow(bits, x) ? set : clear;
            target[0] = color.rgbBlue;
            target[1] = color.rgbGreen;
            target[2] = color.rgbRed;
        }
        rows.RowDone(y + 1);
    }
}

}  // namespace vantrel
