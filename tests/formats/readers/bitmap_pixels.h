#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace vantrel::testing {

// A pixel as red, green, blue and alpha (255 where the bitmap has none).
struct TRgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const TRgba&) const = default;
};

// The colour of a loaded bitmap's pixel, through its palette for indexed formats.
inline TRgba PixelOf(const TBitmap& bitmap, int x, int y) {
    const uint8_t* row = bitmap.ScanLine(y);
    const auto fromPalette = [&](unsigned index) {
        const auto colors = bitmap.Colors();
        if (index >= colors.size()) return TRgba{0, 0, 0, 0};
        return TRgba{colors[index].rgbRed, colors[index].rgbGreen, colors[index].rgbBlue, 255};
    };
    switch (bitmap.PixelFormat()) {
        case pf1bit: return fromPalette((row[x / 8] >> (7 - x % 8)) & 1);
        case pf4bit: return fromPalette(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15);
        case pf8bit: return fromPalette(row[x]);
        case pf15bit:
        case pf16bit: {
            const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
            return TRgba{uint8_t((v >> 10 & 31) << 3), uint8_t((v >> 5 & 31) << 3), uint8_t((v & 31) << 3), 255};
        }
        case pf32bit: return TRgba{row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]};
        default: return TRgba{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255};
    }
}

// Every pixel, top row first.
inline std::vector<TRgba> PixelsOf(const TBitmap& bitmap, bool withAlpha = false) {
    std::vector<TRgba> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            TRgba pixel = PixelOf(bitmap, x, y);
            if (!withAlpha) pixel.a = 255;
            pixels.push_back(pixel);
        }
    }
    return pixels;
}

// The first pixel where the two differ by more than the tolerance in a sample, or -1.
inline int FirstDifference(const std::vector<TRgba>& a, const std::vector<TRgba>& b, int tolerance = 0) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].r - b[i].r) > tolerance || std::abs(a[i].g - b[i].g) > tolerance ||
            std::abs(a[i].b - b[i].b) > tolerance || std::abs(a[i].a - b[i].a) > tolerance) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Peak signal-to-noise ratio of the colour samples in dB; 99 when equal, 0 when the sizes differ.
inline double ColourPsnr(const std::vector<TRgba>& a, const std::vector<TRgba>& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (const int d : {a[i].r - b[i].r, a[i].g - b[i].g, a[i].b - b[i].b}) sum += double(d) * d;
    }
    const double mean = sum / (3.0 * double(a.size()));
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace vantrel::testing
