#include "imaging/io/formats/raw_development.h"

#include <gtest/gtest.h>

#include "imaging/io/formats/raw_unrotate.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

TEST(RawDevelopmentTest, WhitePointClipsTheBrightestShare) {
    TIERawHistogram histogram{};
    EXPECT_EQ(IERawWhitePoint(histogram, 1000, false), 1);  // never exceeded: white point 1

    histogram[10] = 994;
    histogram[500] = 6;
    // 1 %: the 6 bright pixels are not more than 10, so the white point drops to bin 10.
    EXPECT_EQ(IERawWhitePoint(histogram, 1000, false), 160);
    // 0.5 % (Fuji): 6 > 5 stops at bin 500.
    EXPECT_EQ(IERawWhitePoint(histogram, 1000, true), 8000);
}

TEST(RawDevelopmentTest, ToneTableScalesByLuminance) {
    TIERawTone tone;
    tone.Gamma = 0.6f;
    tone.Brightness = 1.0f;
    const std::vector<double> table = IERawToneTable(1600, tone);
    ASSERT_EQ(table.size(), 65536u);
    EXPECT_EQ(table[0], 0.0);
    // At half the white point (2i / white = 1) the factor is 442 / white.
    EXPECT_NEAR(table[800], 442.0 / 1600, 1e-6);
    EXPECT_GT(table[100], table[800]);  // a gamma below 1 lifts the shadows
    tone.SixteenBit = true;
    EXPECT_NEAR(IERawToneTable(1600, tone)[800], 442.0 / 1600 * 65535 / 255, 1e-6);
}

TEST(RawDevelopmentTest, SaturatesAndMagnifiesRows) {
    // A flat grey 6 x 4 mosaic image: the trim leaves 4 x 2; YMag 2 doubles the rows.
    std::vector<uint16_t> samples(6 * 4 * 4, 30000);
    TIERawImage image{reinterpret_cast<uint16_t(*)[4]>(samples.data()), 6, 4, true, false};
    TIERawTone tone;
    tone.YMag = 2;
    tone.Brightness = 4.0f;
    TIEBitmap bitmap;
    ASSERT_TRUE(IEDevelopRawImage(image, tone, bitmap));
    EXPECT_EQ(bitmap.GetWidth(), 4);
    EXPECT_EQ(bitmap.GetHeight(), 4);
    EXPECT_EQ(bitmap.GetPixel24(3, 3).r, 255);

    tone.SixteenBit = true;
    tone.YMag = 1;
    image.Mosaic = false;
    ASSERT_TRUE(IEDevelopRawImage(image, tone, bitmap));
    EXPECT_EQ(bitmap.GetWidth(), 6);
    EXPECT_EQ(bitmap.GetPixel48(5, 3).g, 65535);
}

// A W x H picture whose row 0 is black up to column lead and lit from there to column last.
void DrawDiamond(TIEBitmap& bitmap, int width, int height, int lead, int last) {
    bitmap.Allocate(width, height, ie24RGB);
    bitmap.Fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = (y == 0 ? lead : 0); x <= (y == 0 ? last : width - 1); ++x)
            bitmap.SetPixel24(x, y, static_cast<uint32_t>(0x102030 + x * 4 + y * 1024));
}

TEST(RawUnrotateTest, GivesTwoRByEWithBlackFirstColumnAndRepeatedLastRow) {
    TIEBitmap bitmap;
    DrawDiamond(bitmap, 8, 6, 2, 6);
    ASSERT_TRUE(IEUnrotateRaw45(bitmap));
    // R = 6, E = 2 (8 - 2) - 4 = 8.
    ASSERT_EQ(bitmap.GetWidth(), 12);
    ASSERT_EQ(bitmap.GetHeight(), 8);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(bitmap.GetPixel24(0, y), TBGRPixel{}) << y;
    for (int x = 0; x < 12; ++x) EXPECT_EQ(bitmap.GetPixel24(x, 7), bitmap.GetPixel24(x, 6)) << x;
    EXPECT_FALSE(bitmap.IsAllZero());
}

TEST(RawUnrotateTest, LeavesPicturesWithoutADiamond) {
    TIEBitmap narrow;
    DrawDiamond(narrow, 4, 4, 3, 3);  // E = 2 (4 - 3) - 4 < 1
    ASSERT_TRUE(IEUnrotateRaw45(narrow));
    EXPECT_EQ(narrow.GetWidth(), 4);

    TIEBitmap dark(6, 3, ie24RGB);
    dark.Fill(0);  // R = 0
    ASSERT_TRUE(IEUnrotateRaw45(dark));
    EXPECT_EQ(dark.GetWidth(), 6);
    EXPECT_EQ(dark.GetHeight(), 3);
}

}  // namespace
}  // namespace vantrel
