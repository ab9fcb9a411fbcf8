#pragma once
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/fast_dib.h"

namespace vantrel::fixtures {

inline constexpr PixelColor kGrey = 0x808080;
inline constexpr PixelColor kRedPixel = 0xFF0000;

// A 24-bit bottom-up picture whose pixel at (memory row, column) is colour(row, col).
inline void Paint(TQxDIB& dib, int32_t width, int32_t rows, const std::function<PixelColor(int32_t, int32_t)>& colour) {
    dib.SetSize(width, rows, 24);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < width; ++x) dib.Pixels24(y)[x] = ToTriple(colour(y, x));
    }
}

inline void Fill(TQxDIB& dib, int32_t width, int32_t rows, PixelColor colour) {
    Paint(dib, width, rows, [colour](int32_t, int32_t) { return colour; });
}

// Every pixel different: blue = column, green = row, red = 200.
inline PixelColor Position(int32_t row, int32_t col) {
    return 0xC80000u | (static_cast<PixelColor>(row & 0xFF) << 8) | static_cast<PixelColor>(col & 0xFF);
}

inline PixelColor Grey(int value) { return static_cast<PixelColor>(value) * 0x010101u; }

inline PixelColor PixelAt(const TQxDIB& dib, int32_t row, int32_t col) { return ToPixelColor(dib.Pixels24(row)[col]); }

// The pixel at top-down (x, y) of a bottom-up picture.
inline PixelColor PixelAtTopDown(const TQxDIB& dib, int32_t x, int32_t y) { return PixelAt(dib, dib.Rows - 1 - y, x); }

// True when both pictures have the same size and pixels.
inline bool SamePixels(const TQxDIB& a, const TQxDIB& b) {
    if (a.Width() != b.Width() || a.Rows != b.Rows || a.BitCount() != b.BitCount()) return false;
    const size_t rowBytes = static_cast<size_t>(a.Stride - a.Gap);
    for (int32_t y = 0; y < a.Rows; ++y) {
        if (std::memcmp(a.Scanlines[y], b.Scanlines[y], rowBytes) != 0) return false;
    }
    return true;
}

}  // namespace vantrel::fixtures
