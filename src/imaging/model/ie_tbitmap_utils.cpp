/*
 * Bridges platform bitmaps and the library's own bitmaps. It covers pixel-format bit depths, row
 * lengths padded to 32 bits, and the grey colour table, which it writes, tests, and copies into a
 * TIEBitmap palette.
 */
#include "imaging/model/ie_tbitmap_utils.h"

#include <array>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

int IETBitmapPixelFormatBits(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf15bit: return 15;
        case pf16bit: return 16;
        case pf24bit: return 24;
        case pf32bit: return 32;
        case pfDevice:
        case pfCustom: break;
    }
    return 0;
}

int64_t IETBitmapRowLen(int64_t width, TPixelFormat format) {
    // Rows pad to 32-bit boundaries: 3 pixels of pf24bit are 72 bits, rounded up to 96, so 12
    // bytes. pfDevice and pfCustom give 0 bits and so 0 bytes.
    return IEComputeRowLen(width, IETBitmapPixelFormatBits(format), 32);
}

void IESetGrayPaletteTBitmap(TBitmap& bitmap) {
    std::array<RGBQUAD, 256> ramp{};
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<uint8_t>(i);
        ramp[i] = RGBQUAD{level, level, level, 0};
    }
    bitmap.SetColors(ramp);
}

bool IEIsGrayPaletteTBitmap(const TBitmap& bitmap) {
    const std::span<const RGBQUAD> colors = bitmap.Colors();
    for (size_t i = 0; i < colors.size(); ++i) {
        // An empty colour table answers true.
        if (colors[i].rgbRed != i || colors[i].rgbGreen != i || colors[i].rgbBlue != i) return false;
    }
    return true;
}

void IECopyTBitmapPaletteToIEBitmap(const TBitmap& bitmap, TIEBitmap& dest) {
    if (bitmap.PixelFormat() != pf8bit || dest.GetPaletteLength() == 0) return;  // only ie8p has a palette
    const std::span<const RGBQUAD> colors = bitmap.Colors();
    for (size_t i = 0; i < colors.size(); ++i) {
        // RGBQUAD's red, green and blue are passed to TBGRPixel in blue, green, red order.
        dest.SetPaletteEntry(static_cast<int>(i), TBGRPixel{colors[i].rgbBlue, colors[i].rgbGreen, colors[i].rgbRed}.Packed());
    }
}

}  // namespace vantrel
