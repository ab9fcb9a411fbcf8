/*
 * Tests TIEBitmap's pixel-format conversions, with the values of their formulas, dithering,
 * thresholds and palettes. It also checks that pictures stored in a file or in a platform bitmap
 * keep their pixels and alpha, and the exchanges with TBitmap and TIEMask, including refusals.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_utils_bits.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "temp_folder_fixture.h"

namespace vantrel {
namespace {

// A one-pixel picture of the given format converted to another.
std::unique_ptr<TIEBitmap> Converted(TIEPixelFormat from, TIEPixelFormat to, const std::function<void(TIEBitmap&)>& fill) {
    // Builds a one-pixel picture, fills it, converts it with SetPixelFormat and checks that the
    // format took.
    auto bitmap = std::make_unique<TIEBitmap>(1, 1, from);
    fill(*bitmap);
    bitmap->SetPixelFormat(to);
    EXPECT_EQ(bitmap->GetPixelFormat(), to);
    return bitmap;
}

TEST(IEBitmapConvert, ValuesOfTheFormulas) {
    auto red = [](TIEBitmap& b) { b.SetPixel24(0, 0, 0xFF0000); };
    auto white = [](TIEBitmap& b) { b.SetPixel24(0, 0, 0xFFFFFF); };
    // These pin the grey formula: full red gives 53 of 255 and 13893 of 65535, while white gives
    // the full range at both depths.
    EXPECT_EQ(Converted(ie24RGB, ie8g, red)->GetPixel8(0, 0), 53);
    EXPECT_EQ(Converted(ie24RGB, ie16g, red)->GetPixel16(0, 0), 13893);
    EXPECT_EQ(Converted(ie24RGB, ie8g, white)->GetPixel8(0, 0), 255);
    EXPECT_EQ(Converted(ie24RGB, ie16g, white)->GetPixel16(0, 0), 65535);
    // 128 / 255 = 0.50196. In the other direction, 0.5 × 255 = 127.5, which lands on 127.
    EXPECT_NEAR(Converted(ie8g, ie32f, [](TIEBitmap& b) { b.SetPixel8(0, 0, 128); })->GetPixel32f(0, 0), 0.50196, 1e-5);
    EXPECT_EQ(Converted(ie32f, ie8g, [](TIEBitmap& b) { b.SetPixel32f(0, 0, 0.5f); })->GetPixel8(0, 0), 127);
    // The expected pixel is written in the blue-green-red order of TBGRPixel's members.
    EXPECT_EQ(Converted(ieRGB48, ie24RGB, [](TIEBitmap& b) { b.SetPixel48(0, 0, TRGB48{65535, 0, 0}); })->GetPixel24(0, 0),
              (TBGRPixel{0, 0, 255}));
    // Going from 16 bits to 8 keeps the high byte, so 0x1234 becomes 0x12. Going from 8 bits to 16
    // scales by 257, so 2 becomes 514.
    EXPECT_EQ(Converted(ie16g, ie8g, [](TIEBitmap& b) { b.SetPixel16(0, 0, 0x1234); })->GetPixel8(0, 0), 0x12);
    EXPECT_EQ(Converted(ie8g, ieRGB48, [](TIEBitmap& b) { b.SetPixel8(0, 0, 2); })->GetPixel48(0, 0), (TRGB48{514, 514, 514}));
    // Formats without a direct formula pass through ie24RGB and land in the target.
    auto cmykWhite = Converted(ie1g, ieCMYK, [](TIEBitmap& b) { b.Fill(1); });
    EXPECT_EQ(cmykWhite->GetPixelRGB(0, 0), (TBGRPixel{255, 255, 255}));
    // White taken through CIELab and then to grey must come back at 255.
    auto lab = Converted(ie24RGB, ieCIELab, white);
    lab->SetPixelFormat(ie8g);
    EXPECT_EQ(lab->GetPixel8(0, 0), 255);
}

TEST(IEBitmapConvert, OrderedDitherFollowsTheMatrix) {
    auto dithered = [](uint32_t color) {
        TIEBitmap bitmap(8, 8, ie24RGB);
        bitmap.Fill(static_cast<double>(color));
        bitmap.DitherMethod = 0;
        bitmap.SetPixelFormat(ie1g);
        int set = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) set += IEGetBit(bitmap.GetScanLine(y), x);
        return set;
    };
    // Under this path white sets 63 of the 64 pixels, not all of them.
    EXPECT_EQ(dithered(0x808080), 32);
    EXPECT_EQ(dithered(0xFFFFFF), 63);
    EXPECT_EQ(dithered(0), 0);
}

TEST(IEBitmapConvert, ThresholdUsesTheMeanGrey) {
    TIEBitmap bitmap(4, 1, ie8g);
    const std::array<uint8_t, 4> values = {10, 20, 200, 250};
    for (int x = 0; x < 4; ++x) bitmap.SetPixel8(x, 0, values[x]);
    // The mean is (10 + 20 + 200 + 250) / 4 = 120. With the top bit first, pixels 2 and 3 give the
    // high nibble 0x30.
    bitmap.SetPixelFormat(ie1g);  // mean 120: the two bright pixels are white
    const uint8_t* row = bitmap.GetScanLine(0);
    EXPECT_EQ(row[0] & 0xF0, 0x30);
}

TEST(IEBitmapConvert, TwoHundredColoursGoToPaletteAndBackUnchanged) {
    TIEBitmap bitmap(20, 10, ie24RGB);
    for (int i = 0; i < 200; ++i) bitmap.SetPixel24(i % 20, i / 20, static_cast<uint32_t>(i * 0x010305 + 0x400000));
    TIEBitmap original;
    // The copy is taken before converting to compare against. The 200 colours fit in a 256-entry
    // palette, so the round trip is expected to be exact.
    original.Assign(bitmap);
    bitmap.SetPixelFormat(ie8p);
    bitmap.SetPixelFormat(ie24RGB);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(bitmap.GetPixel24(i % 20, i / 20), original.GetPixel24(i % 20, i / 20)) << i;
}

TEST(IEBitmapConvert, FewPaletteColoursComeFromTheMedianCut) {
    TIEBitmap bitmap(64, 64, ie24RGB);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) bitmap.SetPixel24(x, y, static_cast<uint32_t>(x * 4 << 16 | y * 4 << 8 | (x ^ y) * 4));
    bitmap.QuantizeColors = 64;
    bitmap.SetPixelFormat(ie8p);
    std::set<int> used;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) used.insert(bitmap.GetPixel8(x, y));
    EXPECT_LE(used.size(), 64u);
    for (const int index : used) {
        TBGRPixel c;
        bitmap.GetPaletteEntry(index, c);
        EXPECT_EQ(c.r % 8 + c.g % 8 + c.b % 8, 0);
    }
}

class IEBitmapConvertFile : public testing::TempFolderTest {};

TEST_F(IEBitmapConvertFile, FileStoredPicturesKeepPixelsAndAlpha) {
    TIEBitmap bitmap;
    // A threshold of 0 puts the pixels in a file, as the assert confirms. The conversions through
    // grey, 1-bit and CIELab must keep that storage and the alpha of 77.
    bitmap.MemoryThreshold = 0;
    bitmap.Allocate(5, 3, ie24RGB);
    ASSERT_EQ(bitmap.Location(), ieFile);
    bitmap.Fill(0x0000FF);
    bitmap.SetAlpha(2, 1, 77);
    bitmap.SetPixelFormat(ie8g);
    bitmap.SetPixelFormat(ie1g);
    bitmap.SetPixelFormat(ieCIELab);
    EXPECT_EQ(bitmap.GetPixelFormat(), ieCIELab);
    EXPECT_EQ(bitmap.Location(), ieFile);
    EXPECT_EQ(bitmap.GetAlpha(2, 1), 77);
}

TEST(IEBitmapConvert, TBitmapLocationConvertsOrRefuses) {
    TIEBitmap bitmap(4, 4, ie24RGB);
    bitmap.Fill(0xFFFFFF);
    // While stored in a TBitmap, grey maps to pf8bit, and CMYK is refused with EInvalidArgument.
    bitmap.SetLocation(ieTBitmap);
    bitmap.SetPixelFormat(ie8g);
    EXPECT_EQ(bitmap.GetPixelFormat(), ie8g);
    EXPECT_EQ(bitmap.GetTBitmap()->PixelFormat(), pf8bit);
    EXPECT_EQ(bitmap.GetPixel8(3, 3), 255);
    EXPECT_THROW(bitmap.SetPixelFormat(ieCMYK), EInvalidArgument);
}

TEST(IEBitmapExchange, TBitmapRoundTripsAndRefusals) {
    TIEBitmap source(3, 2, ie8p);
    // Palette entry 7 must survive the trip through a pf8bit platform bitmap and back to ie8p.
    source.SetPaletteEntry(7, 0x123456);
    source.Fill(7);
    TBitmap platform;
    source.CopyToTBitmap(platform);
    EXPECT_EQ(platform.PixelFormat(), pf8bit);
    TIEBitmap back;
    back.CopyFromTBitmap(platform);
    EXPECT_EQ(back.GetPixelFormat(), ie8p);
    EXPECT_EQ(back.GetPixelRGB(2, 1), TBGRPixel::FromPacked(0x123456));

    TIEBitmap cmyk(2, 2, ieCMYK);
    try {
        cmyk.CopyToTBitmap(platform);
        FAIL();
    } catch (const EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "CMYK to TBitmap not supported");
    }
    EXPECT_EQ(platform.Width(), 1);
}

TEST(IEBitmapExchange, PackedPlatformFormatsExpand) {
    struct Case {
        TPixelFormat format;
        TBGRPixel white;
    };
    // Four 0xFF bytes make two white pixels. Five-bit channels expand to 31 × 8 = 248 and the
    // 6-bit green of pf16bit to 63 × 4 = 252.
    for (const Case c : {Case{pf16bit, TBGRPixel{248, 252, 248}}, Case{pf15bit, TBGRPixel{248, 248, 248}}}) {
        TBitmap platform;
        platform.SetPixelFormat(c.format);
        platform.SetSize(2, 1);
        std::memset(platform.ScanLine(0), 0xFF, 4);
        TIEBitmap bitmap;
        bitmap.CopyFromTBitmap(platform);
        EXPECT_EQ(bitmap.GetPixelFormat(), ie24RGB);
        EXPECT_EQ(bitmap.GetPixel24(1, 0), c.white);
    }
}

TEST(IEBitmapExchange, MasksAndNullMask) {
    TIEBitmap bitmap(10, 10, ie8g);
    // A null mask gives a full picture, with every pixel at 255.
    bitmap.CopyFromTIEMask(nullptr);
    EXPECT_TRUE(bitmap.Full());
    EXPECT_EQ(bitmap.GetPixel8(9, 9), 255);

    bitmap.SetPixel8(3, 4, 9);
    TIEMask mask;
    // The grey value 9 at 3,4 must cross into the mask and back unchanged, and the copy must come
    // back as ie8g.
    bitmap.CopyToTIEMask(mask);
    EXPECT_EQ(mask.GetPixel(3, 4), 9);
    TIEBitmap copy;
    copy.CopyFromTIEMask(&mask);
    EXPECT_EQ(copy.GetPixelFormat(), ie8g);
    EXPECT_EQ(copy.GetPixel8(3, 4), 9);
}

}  // namespace
}  // namespace vantrel
