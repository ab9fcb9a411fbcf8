/*
 * Tests the bitmap format conversions: ordered dithering of 24-bit pictures to 1 bit, turning a
 * picture of exactly two colours into a paletted 1-bit bitmap, expanding 1-bit through its colour
 * table, and cloning, copying and inverting pixel bits. Plain24 and Picture24 build the 24-bit
 * inputs, and SetBits counts the set pixels of a 1-bit result.
 */
#include "conversion/codecs/bitmap_conversions.h"

#include <gtest/gtest.h>

#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "conversion/jpeg/jpeg_test_support.h"

namespace vantrel {
namespace {

using testing::Picture24;
using testing::Plain24;
using testing::TRgb;

// Splits 0xRRGGBB into its red, green and blue channels.
TRgb Rgb(uint32_t color) { return {int(color >> 16), int((color >> 8) & 0xFF), int(color & 0xFF)}; }

// Counts only the first Width() bits of each row, so padding bits never count.
int SetBits(const TBitmap& bitmap) {
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) count += GetBitInRow(bitmap.ScanLine(y), x);
    }
    return count;
}

TEST(BitmapConversions, OrderedDitherKeepsWhiteAndBlackAndHalvesMidGrey) {
    struct Case {
        uint32_t color;
        int expectedSetBits;
    };
    // White sets every bit and black none, so a set bit means light. Mid grey sets exactly half
    // the bits.
    for (const Case c : {Case{0xFFFFFF, 16 * 16}, Case{0x000000, 0}, Case{0x808080, 16 * 16 / 2}}) {
        const auto bitmapOwner = Plain24(16, 16, Rgb(c.color));
        TBitmap& bitmap = *bitmapOwner;
        std::vector<int> reported;
        // The callback gets a percentage once per row, so 16 rows give 16 reports.
        ConvertTo1BitOrdered(bitmap, [&](int percent) { reported.push_back(percent); });
        ASSERT_EQ(bitmap.PixelFormat(), pf1bit);
        EXPECT_EQ(SetBits(bitmap), c.expectedSetBits) << std::hex << c.color;
        ASSERT_EQ(reported.size(), 16u);
        EXPECT_EQ(reported.back(), 96);  // 100 / 16.5 per row, truncated
    }
    // The grey pattern repeats every 8 pixels and follows the threshold matrix.
    const auto greyOwner = Plain24(16, 8, Rgb(0x808080));
    TBitmap& grey = *greyOwner;
    ConvertTo1BitOrdered(grey);
    EXPECT_EQ(grey.ScanLine(0)[0], 0b10101010);  // thresholds 0, 48, 12, 60, 3, 51, 15, 63 against level 32
    EXPECT_EQ(grey.ScanLine(0)[1], grey.ScanLine(0)[0]);

    TBitmap paletted;
    paletted.SetPixelFormat(pf8bit);
    paletted.SetSize(4, 4);
    // An 8-bit paletted bitmap stays pf8bit, so this conversion leaves it alone.
    ConvertTo1BitOrdered(paletted);
    EXPECT_EQ(paletted.PixelFormat(), pf8bit);
}

TEST(BitmapConversions, TwoColourPicturesBecomeOneBitWithTheDarkerColourClear) {
    const uint32_t red = 0xFF0000, blue = 0x0000FF;
    const auto picture = Picture24(10, 3, [&](int x, int) { return Rgb(x < 4 ? red : blue); });
    TTwoColors colors;
    // Returns null unless the picture holds exactly two colours. colors receives the colour that
    // each bit value stands for.
    const std::unique_ptr<TBitmap> oneBit = ConvertTwoColorTo1Bit(*picture, colors);
    ASSERT_TRUE(oneBit);
    EXPECT_EQ(colors.Color0, blue);  // luminance 18 against 54
    EXPECT_EQ(colors.Color1, red);
    // The first four pixels are red, which is Color1, so their bits are set. Pixels 4 to 7 are
    // blue and clear.
    EXPECT_EQ(oneBit->ScanLine(2)[0], 0b11110000);
    // Pixels 8 and 9 are blue, so the top two bits of the second byte are clear.
    EXPECT_EQ(oneBit->ScanLine(2)[1] & 0xC0, 0);
    ASSERT_EQ(oneBit->Colors().size(), 2u);
    EXPECT_EQ(oneBit->Colors()[0].rgbBlue, 0xFF);
    EXPECT_EQ(oneBit->Colors()[1].rgbRed, 0xFF);

    // A single colour is refused, and so are the three values 0, 1 and 2 that x % 3 gives.
    EXPECT_FALSE(ConvertTwoColorTo1Bit(*Plain24(5, 5, Rgb(red)), colors));
    EXPECT_FALSE(ConvertTwoColorTo1Bit(*Picture24(5, 5, [](int x, int) { return Rgb(x % 3); }), colors));
}

TEST(BitmapConversions, OneBitExpandsThroughItsColourTable) {
    TBitmap oneBit;
    oneBit.SetPixelFormat(pf1bit);
    oneBit.SetSize(11, 2);  // the last byte of a row holds three pixels
    oneBit.ScanLine(0)[0] = 0b10000001;
    oneBit.ScanLine(0)[1] = 0b00100000;
    // RGBQUAD is ordered blue, green, red, reserved. Entry 0 is white, and set pixels get blue
    // 0x10 and red 0x30.
    const RGBQUAD table[2] = {{0xFF, 0xFF, 0xFF, 0}, {0x10, 0x20, 0x30, 0}};  // inverted: clear is white
    oneBit.SetColors(table);

    TBitmap expanded;
    Convert1BitTo24(oneBit, expanded);
    ASSERT_EQ(expanded.PixelFormat(), pf24bit);
    ASSERT_EQ(expanded.Width(), 11);
    const uint8_t* row = expanded.ScanLine(0);
    for (int x = 0; x < 11; ++x) {
        // x = 0 and x = 7 come from 0b10000001 in byte 0, and x = 10 from bit 2 of 0b00100000 in
        // byte 1.
        const bool set = x == 0 || x == 7 || x == 10;
        EXPECT_EQ(row[3 * x], set ? 0x10 : 0xFF) << x;
        EXPECT_EQ(row[3 * x + 2], set ? 0x30 : 0xFF) << x;
    }

    // The source and the destination may be the same bitmap.
    Convert1BitTo24(oneBit, oneBit);  // in place
    EXPECT_EQ(oneBit.PixelFormat(), pf24bit);
    EXPECT_EQ(oneBit.ScanLine(0)[0], 0x10);
}

TEST(BitmapConversions, CopyCloneAndInvertKeepFormatAndPadding) {
    TBitmap oneBit;
    oneBit.SetPixelFormat(pf1bit);
    // Nine pixels need 2 bytes, and the row is padded to 4, so bytes 2 and 3 are padding.
    oneBit.SetSize(9, 3);
    oneBit.ScanLine(1)[1] = 0x80;
    const std::unique_ptr<TBitmap> copy = CloneBitmap(oneBit);
    EXPECT_EQ(copy->PixelFormat(), pf1bit);
    EXPECT_EQ(copy->Width(), 9);
    EXPECT_EQ(copy->ScanLine(1)[1], 0x80);

    InvertBitmapBits(*copy);
    // Inverting 0x80 gives 0x7F; the clear padding byte 3 becomes 0xFF.
    EXPECT_EQ(copy->ScanLine(1)[1], 0x7F);
    EXPECT_EQ(copy->ScanLine(0)[3], 0xFF) << "row padding is inverted too";
    EXPECT_EQ(oneBit.ScanLine(1)[1], 0x80) << "the clone owns its pixels";

    // A 5-5-5 pixel takes 16 bits, not 15: the last ones of a wide row are copied too.
    TBitmap fiveBits;
    fiveBits.SetPixelFormat(pf15bit);
    fiveBits.SetSize(301, 1);
    // 301 pixels at 2 bytes each make 602 bytes, so byte 601 is the last pixel's second byte. A
    // copy that counted 15 bits per pixel would stop short of it.
    fiveBits.ScanLine(0)[601] = 0x7F;
    EXPECT_EQ(CloneBitmap(fiveBits)->ScanLine(0)[601], 0x7F);

    TBitmap empty;
    const auto targetOwner = Plain24(4, 4, Rgb(0));
    TBitmap& target = *targetOwner;
    // Copying from an empty bitmap leaves the target 1 pixel wide rather than keeping its 4.
    CopyBitmapBits(empty, target);
    EXPECT_EQ(target.Width(), 1);
    // pf15bit reports 15 bits per pixel even though it is stored in 16, and pfCustom reports 0.
    EXPECT_EQ(BitsPerPixelOf(pf15bit), 15);
    EXPECT_EQ(BitsPerPixelOf(pfCustom), 0);
}

}  // namespace
}  // namespace vantrel
