/*
 * Tests ReduceBitmapColors and ReduceBitmapColorsEx, which return a new palette bitmap. The
 * reduction is chosen by a kind, a dither strength or mode, a bit count and an optional palette.
 * It also tests TColorQuantizer, the octree that merges to a leaf limit. Refused requests come
 * back as empty bitmaps rather than exceptions. The grey kind converts the source to 24 bits in
 * place, while kind none only makes a 24-bit copy.
 */
#include "engine/quantize/reduce_bitmap_colors.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/pixel_color.h"
#include "engine/quantize/color_quantizer.h"
#include "engine/quantize/test_pictures.h"

namespace vantrel {
namespace {

using test_pictures::Indices;
using test_pictures::Picture;
using test_pictures::Rgb;

std::unique_ptr<TBitmap> Flat(TRGBTriple colour, int width = 4, int height = 3) {
    return Picture(width, height, [&](int, int) { return colour; });
}

std::unique_ptr<TBitmap> Gradient() {
    return Picture(40, 30, [](int x, int y) { return Rgb(static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 8), 90); });
}

TEST(ReduceBitmapColors, KindNoneCopiesAndOtherKindsConvertTheSource) {
    auto source = Flat(Rgb(1, 2, 3));
    source->SetPixelFormat(pf8bit);
    // The arguments after the kind are strength 100, 8 bits and no given palette.
    const auto copy = ReduceBitmapColors(*source, kReduceNone, 100, 8, nullptr);
    EXPECT_EQ(copy->PixelFormat(), pf24bit);
    EXPECT_EQ(source->PixelFormat(), pf8bit);
    const auto reduced = ReduceBitmapColors(*source, kReduceGrays, 100, 8, nullptr);
    EXPECT_EQ(source->PixelFormat(), pf24bit);
    EXPECT_EQ(reduced->PixelFormat(), pf8bit);
    EXPECT_EQ(reduced->Width(), 4);
    EXPECT_EQ(reduced->Height(), 3);
}

TEST(ReduceBitmapColors, UnknownKindsModesAndMissingPalettesGiveEmptyBitmaps) {
    auto source = Flat(Rgb(10, 20, 30));
    // An unknown kind 10, a given-palette kind with a null or empty palette, and dither mode 7 are
    // all refused.
    EXPECT_TRUE(ReduceBitmapColors(*source, 10, 100, 8, nullptr)->Empty());
    EXPECT_TRUE(ReduceBitmapColors(*source, kReduceGivenPalette, 100, 8, nullptr)->Empty());
    const TLogicalPalette empty;
    EXPECT_TRUE(ReduceBitmapColors(*source, kReduceGivenPalette, 100, 8, &empty)->Empty());
    EXPECT_TRUE(ReduceBitmapColorsEx(*source, kReduceWebSafe, 7, 8, nullptr, 100)->Empty());
    auto large = Flat(Rgb(0, 0, 0), 1000, 600);
    const auto result = ReduceBitmapColors(*large, 10, 100, 8, nullptr);
    EXPECT_TRUE(result->Empty());
    // The empty result of the large picture still has the 1-bit format.
    EXPECT_EQ(result->PixelFormat(), pf1bit);
}

TEST(ReduceBitmapColors, FixedPalettesMapTheirColours) {
    auto red = Flat(Rgb(255, 0, 0));
    // Web-safe red lands on index 180, 5 x 36, as in the six-level lookup.
    EXPECT_EQ(ReduceBitmapColors(*red, kReduceWebSafe, 100, 8, nullptr)->ScanLine(0)[0], 180);
    auto dark = Flat(Rgb(127, 127, 127));
    auto light = Flat(Rgb(128, 128, 128));
    // Black and white switch at 128: 127 gives index 0 and 128 gives 1.
    EXPECT_EQ(ReduceBitmapColors(*dark, kReduceBlackWhite, 100, 8, nullptr)->ScanLine(0)[0], 0);
    EXPECT_EQ(ReduceBitmapColors(*light, kReduceBlackWhite, 100, 8, nullptr)->ScanLine(0)[0], 1);
    const auto system = ReduceBitmapColors(*red, kReduceSystemDefault, 100, 8, nullptr);
    // Pure red maps to index 13 of the system palette, whose entry is full red.
    EXPECT_EQ(system->ScanLine(0)[0], 13);
    EXPECT_EQ(system->Colors()[13].rgbRed, 255);
}

TEST(ReduceBitmapColors, OctreeOfThreeColoursKeepsThemAndPadsWithBlack) {
    const TRGBTriple colours[] = {Rgb(200, 10, 10), Rgb(10, 200, 10), Rgb(10, 10, 200)};
    auto source = Picture(6, 2, [&](int x, int) { return colours[x % 3]; });
    const auto reduced = ReduceBitmapColors(*source, kReduceOctree, 100, 4, nullptr);
    const auto table = reduced->Colors();
    ASSERT_GE(table.size(), 16u);
    std::set<std::tuple<int, int, int>> found;
    // The three colours fill the first entries in no fixed order, so they are compared as a set.
    for (int i = 0; i < 3; ++i) found.insert({table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
    EXPECT_EQ(found, (std::set<std::tuple<int, int, int>>{{200, 10, 10}, {10, 200, 10}, {10, 10, 200}}));
    // With 4 bits, the table has at least 16 entries, and those past the three colours are black.
    for (int i = 3; i < 16; ++i) EXPECT_EQ(table[i].rgbRed + table[i].rgbGreen + table[i].rgbBlue, 0) << i;
    for (int x = 0; x < 6; ++x) {
        // Each pixel's index leads back to its exact colour.
        const RGBQUAD entry = table[reduced->ScanLine(1)[x]];
        EXPECT_EQ(Rgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue), colours[x % 3]);
    }
}

TEST(ReduceBitmapColors, OctreeWithSystemKeepsTheStaticColoursAtBothEnds) {
    auto source = Gradient();
    const auto reduced = ReduceBitmapColors(*source, kReduceOctreeWithSystem, 100, 8, nullptr);
    const auto table = reduced->Colors();
    // The system colours take the ends of a full 256-entry table, and the octree colours lie
    // between them.
    ASSERT_EQ(table.size(), 256u);
    EXPECT_EQ(table[1].rgbRed, 128);  // dark red
    EXPECT_EQ(table[9].rgbBlue, 240);  // sky blue
    EXPECT_EQ(table[246].rgbBlue, 240);  // cream
    EXPECT_EQ(table[255].rgbGreen, 255);  // white
}

TEST(ReduceBitmapColors, StrengthZeroIsNearestColourOnly) {
    auto source = Gradient();
    const auto undithered = ReduceBitmapColorsEx(*source, kReduceFourGrays, kDitherNearest, 8, nullptr, 100);
    const auto weak = ReduceBitmapColors(*source, kReduceFourGrays, 0, 8, nullptr);
    const auto full = ReduceBitmapColors(*source, kReduceFourGrays, 100, 8, nullptr);
    // Strength 0 gives the same indices as the nearest-colour mode, while full strength changes
    // them.
    EXPECT_EQ(Indices(*weak), Indices(*undithered));
    EXPECT_NE(Indices(*full), Indices(*undithered));
}

TEST(ReduceBitmapColors, EveryDitherModeWritesEveryPixel) {
    auto source = Gradient();
    for (int32_t mode = kDitherNearest; mode <= kDitherBurkes; ++mode) {
        // Every mode from nearest to Burkes must write all 1200 indices of an 8-bit halftone
        // result.
        const auto reduced = ReduceBitmapColorsEx(*source, kReduceHalftone, mode, 8, nullptr, 100);
        ASSERT_EQ(reduced->PixelFormat(), pf8bit) << mode;
        const auto indices = Indices(*reduced);
        EXPECT_EQ(indices.size(), 40u * 30u);
        // More than 10 distinct indices show that the gradient was not collapsed into a few
        // colours.
        EXPECT_GT(std::set<uint8_t>(indices.begin(), indices.end()).size(), 10u) << mode;
    }
}

TEST(ColorQuantizer, MergesToTheLimitAndAveragesLeaves) {
    auto source = Gradient();
    TColorQuantizer quantizer(8, 8);
    std::vector<TRGBTriple> pixels;
    for (int y = 0; y < 30; ++y) {
        const auto* row = reinterpret_cast<const TRGBTriple*>(source->ScanLine(y));
        // The rows are copied into one contiguous vector so that the view's callback can point
        // into it.
        pixels.insert(pixels.end(), row, row + 40);
    }
    // The callback returns pointers into pixels, which must stay alive and unchanged during
    // AddImage.
    quantizer.AddImage({40, 30, [&](int32_t row) { return pixels.data() + row * 40; }});
    EXPECT_LE(quantizer.Leaves(), 8);
    // FillColorTable gives one colour per remaining leaf.
    EXPECT_EQ(quantizer.FillColorTable().size(), static_cast<size_t>(quantizer.Leaves()));
    TColorQuantizer clamped(-3, 99);
    clamped.AddImage({40, 30, [&](int32_t row) { return pixels.data() + row * 40; }});
    // The out-of-range arguments -3 and 99 end in a single leaf.
    EXPECT_EQ(clamped.Leaves(), 1);
}

}  // namespace
}  // namespace vantrel
