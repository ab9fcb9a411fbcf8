/*
 * Shared helpers for codec tests. They load fixture files from the build tree, give the formulas
 * that made each fixture's pixels, build 24-bit bitmaps from such formulas, and compare a bitmap
 * to a formula pixel by pixel. PixelsMatch reads through PixelOf, so formulas and decoded bitmaps
 * meet as TRgb values.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/build_tree.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

// The reader fixtures of tests/fixtures (written by netpbm, see pnm/make_fixtures.sh) and the
// pixel formulas of their source pictures.
namespace vantrel::testing {

// Loads the whole file into memory. name is relative to FixturesFolder, for example
// "png/colour.png".
inline std::vector<uint8_t> FixtureBytes(const std::string& name) {
    TMemoryStream stream;
    stream.LoadFromFile(vantrel::testing::FixturesFolder().string() + "/" + name);
    return stream.Data();
}

// Plain ints, so the differences taken in PixelsMatch can go negative without wrapping.
struct TRgb {
    int red, green, blue;
};

// colour 7 x 5
inline TRgb ColourFixturePixel(int x, int y) { return {40 * x, 60 * y, 255 - 30 * x}; }
// grey 7 x 5
inline int GreyFixtureValue(int x, int y) { return 30 * x + 15 * y; }
// bitmap 11 x 3
inline bool BitmapFixtureBlack(int x, int y) { return (x + y) % 3 == 0; }
// sixteen 8 x 2
inline TRgb SixteenFixturePixel(int x, int y) {
    // i runs from 0 to 15 across the 16 pixels. 16 * i stays at or below 240, and 37 * i is
    // reduced mod 256.
    const int i = x + 8 * y;
    return {16 * i, 255 - 16 * i, 37 * i % 256};
}

inline TRgb PixelOf(const TBitmap& bitmap, int x, int y) {
    if (bitmap.PixelFormat() == pf1bit) {
        // Bit 7 of each byte is the leftmost of its eight pixels. The bit picks entry 0 or 1 of
        // the colour table.
        const int index = (bitmap.ScanLine(y)[x / 8] >> (7 - x % 8)) & 1;
        const RGBQUAD c = bitmap.Colors()[static_cast<size_t>(index)];
        return {c.rgbRed, c.rgbGreen, c.rgbBlue};
    }
    // Any format other than pf1bit and pf32bit is read as 3 bytes per pixel, stored blue, green,
    // red.
    const int bytes = bitmap.PixelFormat() == pf32bit ? 4 : 3;
    const uint8_t* p = bitmap.ScanLine(y) + x * bytes;
    return {p[2], p[1], p[0]};
}

// Every pixel of the bitmap within tolerance of expected(x, y).
template <typename Expected>
::testing::AssertionResult PixelsMatch(const TBitmap& bitmap, int width, int height, Expected expected,
                                       int tolerance = 0) {
    // Sizes are checked first, so the loop below never indexes past the bitmap.
    if (bitmap.Width() != width || bitmap.Height() != height) {
        return ::testing::AssertionFailure() << "size " << bitmap.Width() << " x " << bitmap.Height();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TRgb got = PixelOf(bitmap, x, y);
            const TRgb want = expected(x, y);
            // tolerance applies to each channel on its own, as an absolute difference.
            if (std::abs(got.red - want.red) > tolerance || std::abs(got.green - want.green) > tolerance ||
                std::abs(got.blue - want.blue) > tolerance) {
                // Reports only the first pixel that differs and stops there.
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got.red << ","
                                                     << got.green << "," << got.blue << ", expected " << want.red
                                                     << "," << want.green << "," << want.blue;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A 24-bit bitmap whose pixel (x, y) is colour(x, y).
template <typename Colour>
std::unique_ptr<TBitmap> TrueColourBitmap(int width, int height, Colour colour) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TRgb c = colour(x, y);
            // Bytes are written blue, green, red. Channels outside 0 to 255 wrap through the
            // uint8_t cast.
            uint8_t* p = bitmap->ScanLine(y) + 3 * x;
            p[0] = static_cast<uint8_t>(c.blue);
            p[1] = static_cast<uint8_t>(c.green);
            p[2] = static_cast<uint8_t>(c.red);
        }
    }
    return bitmap;
}

inline TRgb Grey(int value) { return {value, value, value}; }
inline TRgb BlackOrWhite(bool black) { return black ? TRgb{0, 0, 0} : TRgb{255, 255, 255}; }

}  // namespace vantrel::testing

namespace vantrel::testing {

// Copies the bytes unchanged into a string, for parsers that take text.
inline std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace vantrel::testing
