/*
 * Tests TIEQuantizer, which fills a caller-sized colour map from a bitmap and then maps colours to
 * entries through RGBIndex. It also tests the NeuQuant sample-factor rule. Which Way is chosen
 * depends on the picture: exact listing when the distinct colours fit, a grey ramp for grey
 * pictures, median cut or NeuQuant for larger counts, and the picture's own palette for paletted
 * bitmaps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_neuquant.h"
#include "imaging/model/ie_quantizer.h"

namespace vantrel {
namespace {

// A picture of `colors` distinct colours.
std::unique_ptr<TIEBitmap> ColoursPicture(int colors) {
    auto bitmap = std::make_unique<TIEBitmap>(colors, 4, ie24RGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < colors; ++x) bitmap->SetPixel24(x, y, static_cast<uint32_t>(0x200000 + x * 0x000305 + x));
    return bitmap;
}

TEST(IEQuantizer, WayDependsOnTheColourCount) {
    struct Case {
        int colors;
        int wanted;
        TIEQuantizer::TWay way;
    };
    // 41 colours for 40 entries goes to median cut, and 201 for 200 goes to NeuQuant. Where the
    // count fits, the way is exact.
    for (const Case c : {Case{40, 40, TIEQuantizer::TWay::Exact}, Case{41, 40, TIEQuantizer::TWay::MedianCut},
                         Case{200, 200, TIEQuantizer::TWay::Exact}, Case{201, 200, TIEQuantizer::TWay::NeuQuant}}) {
        auto picture = ColoursPicture(c.colors);
        TIEBitmap& bitmap = *picture;
        std::vector<TBGRPixel> map(256);
        const TIEQuantizer quantizer(bitmap, map, c.wanted);
        EXPECT_EQ(quantizer.Way(), c.way) << c.colors;
        for (int x = 0; x < c.colors; ++x) {
            const int index = quantizer.RGBIndex(bitmap.GetPixel24(x, 0));
            ASSERT_GE(index, 0);
            ASSERT_LT(index, c.wanted);
        }
        if (c.way == TIEQuantizer::TWay::Exact) {
            // The exact map holds column 5's colour at entry 5, and a colour absent from the
            // picture gives −1.
            EXPECT_EQ(map[5], bitmap.GetPixel24(5, 0));
            EXPECT_EQ(quantizer.RGBIndex(TBGRPixel{1, 2, 3}), -1);
        }
    }
}

TEST(IEQuantizer, GreyPicturesGetTheRamp) {
    TIEBitmap bitmap(4, 1, ie24RGB);
    bitmap.Fill(0x404040);
    std::vector<TBGRPixel> map(16);
    const TIEQuantizer quantizer(bitmap, map, 16);
    EXPECT_EQ(quantizer.Way(), TIEQuantizer::TWay::GreyRamp);
    // The ramp steps by 16, so entry i is 16·i and grey 0x40 = 64 falls on index 4.
    EXPECT_EQ(map[1], (TBGRPixel{16, 16, 16}));
    EXPECT_EQ(map[15], (TBGRPixel{240, 240, 240}));
    EXPECT_EQ(quantizer.RGBIndex(TBGRPixel{0x40, 0x40, 0x40}), 4);
}

TEST(IEQuantizer, MedianCutOfWhiteIs248) {
    TIEBitmap bitmap(2, 1, ie24RGB);
    bitmap.SetPixel24(0, 0, 0xFFFFFF);
    bitmap.SetPixel24(1, 0, 0xFF0000);
    std::vector<TBGRPixel> map(1);
    const TIEQuantizer quantizer(bitmap, map, 1);
    EXPECT_EQ(quantizer.Way(), TIEQuantizer::TWay::MedianCut);
    // Both pixels have red 255, yet the single median-cut entry is pinned at 248.
    EXPECT_EQ(map[0].r, 248);
}

TEST(IEQuantizer, SampleFactorFollowsPictureSizeOrQuality) {
    // Without a quality value (−1), the factor rises with pixel count from 1 below 2000 pixels to
    // 30 at 480 000. With a quality given, 100 gives 1 and 0 gives 30.
    EXPECT_EQ(IENeuQuantSampleFactor(1999, -1), 1);
    EXPECT_EQ(IENeuQuantSampleFactor(100 * 100, -1), 3);
    EXPECT_EQ(IENeuQuantSampleFactor(640 * 480, -1), 29);
    EXPECT_EQ(IENeuQuantSampleFactor(800 * 600, -1), 30);
    EXPECT_EQ(IENeuQuantSampleFactor(1, 100), 1);
    EXPECT_EQ(IENeuQuantSampleFactor(1, 0), 30);
}

TEST(IEQuantizer, NeuQuantFindsTheMainColours) {
    TIEBitmap bitmap(64, 64, ie24RGB);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) bitmap.SetPixel24(x, y, x < 32 ? 0xFF0000 + (y & 3) : 0x0000FF + ((x & 3) << 8) + (y << 16));
    std::vector<TBGRPixel> map(256);
    const TIEQuantizer quantizer(bitmap, map, 256);
    ASSERT_EQ(quantizer.Way(), TIEQuantizer::TWay::NeuQuant);
    const TBGRPixel red = map[quantizer.RGBIndex(TBGRPixel{0, 0, 255})];
    EXPECT_GE(red.r, 240);
    EXPECT_LE(red.b + red.g, 16);
}

TEST(IEQuantizer, PalettePicturesAnswerTheirOwnIndices) {
    TIEBitmap bitmap(2, 2, ie8p);
    bitmap.SetPaletteEntry(3, 0xFF0000);
    std::vector<TBGRPixel> map(256);
    const TIEQuantizer quantizer(bitmap, map, 256);
    EXPECT_EQ(map[3], TBGRPixel::FromPacked(0xFF0000));
    EXPECT_EQ(quantizer.RGBIndex(TBGRPixel::FromPacked(0xFF0000)), 3);
    // A paletted bitmap answers with the index of an exact palette match. 256, one past the last
    // index, means no match.
    EXPECT_EQ(quantizer.RGBIndex(TBGRPixel::FromPacked(0x123456)), 256);
}

}  // namespace
}  // namespace vantrel
