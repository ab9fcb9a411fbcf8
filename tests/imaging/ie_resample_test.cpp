/*
 * Tests for resampling, rotating and flipping TIEBitmap pictures in several pixel formats. Each
 * test builds a small bitmap, fills or draws a few known pixels, runs one operation and checks the
 * result. The check is either pixel by pixel against values worked out by hand, or whole-picture
 * against an untouched copy with IEBitmapsEqual. Some tests also check that the operation changed
 * the destination's pixel format, or kept it.
 */
#include <gtest/gtest.h>

#include <set>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_flip.h"
#include "imaging/proc/ie_resample.h"
#include "imaging/proc/ie_rotate.h"
#include "ppm_exchange.h"

namespace vantrel {
namespace {

// Same-size resampling must reproduce the scene exactly; the later cases check the box averaging
// of rfFastLinear on an 8-bit grey row.
TEST(IEResample, FastLinearCopiesOrAveragesBoxes) {
    auto scene = testing::TestScene(9, 7);
    TIEBitmap same(9, 7, ie24RGB);
    IEResampleBitmap(*scene, same, rfFastLinear);
    EXPECT_TRUE(IEBitmapsEqual(same, *scene));

    TIEBitmap row(4, 1, ie8g), half(2, 1, ie8g);
    const uint8_t values[4] = {10, 20, 30, 41};
    for (int x = 0; x < 4; ++x) row.SetPixel8(x, 0, values[x]);
    // Halving 4 pixels to 2 gives two overlapping boxes: (10+20+30)/3 = 20, and (30+41)/2 = 35.5,
    // which is truncated to 35.
    IEResampleFastLinear(row, half);
    EXPECT_EQ(half.GetPixel8(0, 0), 20);  // pixels 0..2
    EXPECT_EQ(half.GetPixel8(1, 0), 35);  // pixels 2..3

    // Only the height changes here, so every destination row must equal the single source row, and
    // row 1 is checked.
    TIEBitmap taller(4, 2, ie8g);
    IEResampleFastLinear(row, taller);  // the width is kept as it is
    for (int x = 0; x < 4; ++x) EXPECT_EQ(taller.GetPixel8(x, 1), values[x]);
}

TEST(IEResample, FiltersKeepFlatAreasAndConvolutionSkipsSinglePixels) {
    // The loop walks the enum values from rfTriangle to rfBicubic, so each filter in that range is
    // tried. Each one scales 13x9 both up in one axis and down in the other, and a flat fill must
    // stay flat.
    for (int filter = rfTriangle; filter <= rfBicubic; ++filter) {
        for (const auto& [w, h] : {std::pair{29, 4}, std::pair{5, 20}}) {
            TIEBitmap flat(13, 9, ie24RGB), scaled(w, h, ie24RGB);
            flat.Fill(0x3366CC);
            IEResampleBitmap(flat, scaled, static_cast<TResampleFilter>(filter));
            // The expected pixel is built from the Fill value with its bytes reversed, so Fill and
            // FromPacked read the packed channels in opposite order.
            for (int x = 0; x < w; ++x) ASSERT_EQ(scaled.GetPixel24(x, 3), TBGRPixel::FromPacked(0xCC6633)) << filter;
        }
    }
    // A 1x1 source is left out of the convolution, so the zero-filled destination stays equal to a
    // default, all-zero TBGRPixel.
    TIEBitmap single(1, 1, ie24RGB), dest(3, 3, ie24RGB);
    single.Fill(0xFFFFFF);
    dest.Fill(0);
    IEResampleBitmap(single, dest, rfLanczos3);
    EXPECT_EQ(dest.GetPixel24(1, 1), TBGRPixel{});
}

// Column 17 of an all-1 bilevel page is cleared. Bicubic turns the ie1g destination into ie24RGB,
// while rfProjectBW turns the ie24RGB destination into ie1g.
TEST(IEResample, BilevelSourcesGiveGreyOrProjections) {
    TIEBitmap page(40, 40, ie1g);
    page.Fill(1);
    for (int y = 0; y < 40; ++y) IESetBit(page.GetScanLine(y), 17, false);  // a thin black line
    TIEBitmap grey(10, 10, ie1g);
    IEResampleBitmap(page, grey, rfBicubic);
    EXPECT_EQ(grey.GetPixelFormat(), ie24RGB);
    TIEBitmap projected(10, 10, ie24RGB);
    IEResampleBitmap(page, projected, rfProjectBW);
    ASSERT_EQ(projected.GetPixelFormat(), ie1g);
    int black = 0;
    // Column 17 of 40 maps to output column 4 of 10. Exactly one black pixel on row 5 means the
    // thin line was neither lost nor widened.
    for (int x = 0; x < 10; ++x) black += !IEGetBit(projected.GetScanLine(5), x);
    EXPECT_EQ(black, 1);
}

TEST(IEResample, EveryFormatIsWrittenAndAlphaFollows) {
    // Each source starts as white ie24RGB and is then converted to the tested format, with alpha 0
    // at pixel (0,0).
    for (const TIEPixelFormat format : {ie8p, ie8g, ie16g, ie32f, ieCMYK, ieRGB48, ieCIELab}) {
        TIEBitmap source(8, 8, ie24RGB);
        source.Fill(0xFFFFFF);
        source.SetPixelFormat(format);
        source.SetAlpha(0, 0, 0);
        TIEBitmap dest(4, 4, format);
        dest.Fill(0);
        IEResampleBitmap(source, dest, rfTriangle);
        EXPECT_EQ(dest.GetPixelFormat(), format);
        EXPECT_EQ(dest.GetPixelRGB(3, 3), (TBGRPixel{255, 255, 255})) << int{format};
        // Destination pixel (0,0) covers the transparent source pixel, so its alpha drops below
        // 255. Pixel (3,3) covers only opaque white and stays white and opaque.
        EXPECT_LT(dest.GetAlpha(0, 0), 255);
        EXPECT_EQ(dest.GetAlpha(3, 3), 255);
    }
}

// Resampling must not write into the source: the fully transparent pixel keeps the colour given by
// Fill.
TEST(IEResample, TransparentPixelsOfTheCallerKeepTheirColour) {
    TIEBitmap source(4, 4, ie24RGB), dest(2, 2, ie24RGB);
    source.Fill(0x0000FF);
    source.SetAlpha(1, 1, 0);
    IEResampleBitmap(source, dest, rfTriangle);
    EXPECT_EQ(source.GetPixel24(1, 1), (TBGRPixel{0, 0, 255}));
}

// Each source pixel gets a distinct colour, so any blended or invented colour in the rotated
// result fails the set lookup.
TEST(IERotate, SheardRotationUsesSourceOrBackgroundOnly) {
    TIEBitmap bitmap(20, 10, ie24RGB);
    std::set<uint32_t> colours = {0x00FF00};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // x*12 reaches 228 and y*20 reaches 180, so both fit in their own byte without
            // carrying into a neighbour.
            const uint32_t c = (x * 12u) << 16 | y * 20u;
            bitmap.SetPixel24(x, y, c);
            colours.insert(c);
        }
    IERotateBitmap(bitmap, false, 30, 0x00FF00);
    // Turning 20x10 by 30 degrees needs a box about 20*cos30 + 10*sin30 = 22.3 pixels wide.
    EXPECT_GT(bitmap.GetWidth(), 20);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x) ASSERT_TRUE(colours.count(bitmap.GetPixel24(x, y).Packed()));
}

TEST(IERotate, FullTurnsAndTinyAnglesKeepThePicture) {
    auto scene = testing::TestScene(11, 5);
    // Whole turns in either direction, and an angle this small, must leave a copy identical to the
    // scene.
    for (const double angle : {360.0, 0.0004, -720.0}) {
        TIEBitmap copy;
        copy.Assign(*scene);
        IERotateBitmap(copy, true, angle, 0);
        EXPECT_TRUE(IEBitmapsEqual(copy, *scene)) << angle;
    }
}

TEST(IERotate, OtherFormatsTurnThroughColour) {
    TIEBitmap grey(6, 3, ie8g);
    grey.Fill(0);
    grey.SetPixel8(5, 0, 200);
    // The pixel at the top-right (5,0) ends at (0,0) in the 3-pixel-wide result, and the grey
    // format is restored after the turn.
    IERotateBitmap(grey, false, 90, 0);
    EXPECT_EQ(grey.GetPixelFormat(), ie8g);
    EXPECT_EQ(grey.GetWidth(), 3);
    EXPECT_EQ(grey.GetPixel8(0, 0), 200);
}

// A 10-pixel ie1g row has 6 padding bits. Mirroring must send bit x to 9-x, so bits 0 and 3 land
// on 9 and 6 rather than being shifted by the padding.
TEST(IEFlip, BilevelRowsMirrorWithoutPaddingAndCompareUsedBitsOnly) {
    TIEBitmap bits(10, 2, ie1g);
    bits.Fill(0);
    IESetBit(bits.GetScanLine(0), 0, true);
    IESetBit(bits.GetScanLine(0), 3, true);
    IEFlipBitmap(bits, TIEFlipDirection::Horizontal);
    const uint8_t* row = bits.GetScanLine(0);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(IEGetBit(row, x), x == 9 || x == 6) << x;

    TIEBitmap other;
    other.Assign(bits);
    other.GetScanLine(1)[3] = 0xAB;  // padding only
    // IEBitmapsEqual ignores bytes that hold no pixels, yet a changed alpha value makes the
    // bitmaps differ.
    EXPECT_TRUE(IEBitmapsEqual(bits, other));
    other.SetAlpha(0, 0, 3);
    EXPECT_FALSE(IEBitmapsEqual(bits, other));
}

TEST(IEFlip, EveryFormatFlipsWithItsAlpha) {
    for (const TIEPixelFormat format : {ie8g, ie16g, ie32f, ieCMYK, ieRGB48, ieCIELab, ie24RGB}) {
        TIEBitmap bitmap(3, 2, format);
        bitmap.Fill(0);
        // FillRect(0,0,0,0,1) sets only pixel (0,0), so a horizontal flip must move it, and its
        // alpha of 9, to x = 2 of the 3-pixel row.
        bitmap.FillRect(0, 0, 0, 0, 1);
        bitmap.SetAlpha(0, 0, 9);
        TIEBitmap original;
        original.Assign(bitmap);
        IEFlipBitmap(bitmap, TIEFlipDirection::Horizontal);
        EXPECT_FALSE(IEBitmapsEqual(bitmap, original)) << int{format};
        EXPECT_EQ(bitmap.GetAlpha(2, 0), 9);
        IEFlipBitmap(bitmap, TIEFlipDirection::Horizontal);
        // Two horizontal flips must give back the original, alpha included.
        EXPECT_TRUE(IEBitmapsEqual(bitmap, original)) << int{format};
    }
}

}  // namespace
}  // namespace vantrel
