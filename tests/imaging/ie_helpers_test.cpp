/*
 * Checks the small numeric and pixel helpers: rounding and clamping, HSL round trips, grey
 * conversion, red-blue swapping, the nearest palette entry, copying runs of bits, the
 * black-and-white expansion table and the two-colour reduction. Picture builds a 24-bit bitmap
 * from rows of packed colours for the two-colour test.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

TEST(IEHelpers, RoundingAndClamping) {
    EXPECT_EQ(IECeil(2.0), 2);
    EXPECT_EQ(IECeil(2.1), 3);
    // IECeil rounds toward plus infinity and IEFloor toward minus infinity, so -2.5 gives -2 and
    // -3.
    EXPECT_EQ(IECeil(-2.5), -2);
    EXPECT_EQ(IEFloor(-2.5), -3);
    EXPECT_EQ(IEFloor(2.9), 2);
    EXPECT_EQ(IEClampByte(-1), 0);
    EXPECT_EQ(IEClampByte(256), 255);
    // The bounds here are inverted. The results match a check against the second argument first,
    // then against the third: 5 is below 10 and gives 10, while 11 is not below 10 but is above 3
    // and gives 3.
    EXPECT_EQ(IEClampInt(5, 10, 3), 10);
    EXPECT_EQ(IEClampInt(11, 10, 3), 3);
}

TEST(IEHelpers, HslRoundTripsPrimaryAndMixedColours) {
    for (const uint32_t color : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0x336699u, 0x808080u, 0xFFFFFFu}) {
        double h, s, l;
        IERGBToHSL(h, s, l, color);
        // Every colour, grey and white included, must come back exactly.
        EXPECT_EQ(IEHSLToRGB(h, s, l), TBGRPixel::FromPacked(color)) << std::hex << color;
    }
}

TEST(IEHelpers, PixelsGreyAndSwappedCopies) {
    EXPECT_EQ(IEMakeBGRPixel(1, 2, 3), (TBGRPixel{3, 2, 1}));
    EXPECT_EQ(IEBGRToGray(0xFFFFFF), 255);
    EXPECT_EQ(IEBGRToGray(0x640000), 21);  // red 100 at 21 %
    // The high byte of the packed value is red and the low byte is blue, so blue 100 at 8 % gives
    // 8.
    EXPECT_EQ(IEBGRToGray(0x000064), 8);
    const uint8_t source[] = {1, 2, 3, 4, 5, 6};
    uint8_t dest[6] = {};
    // Two three-byte pixels; the first and third bytes of each trade places.
    IECopySwapRB(dest, source, 2);
    EXPECT_EQ(std::vector<uint8_t>(dest, dest + 6), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

TEST(IEHelpers, ClosestPaletteEntryTheFirstOfEqualOnes) {
    const TBGRPixel palette[] = {{0, 0, 0}, {10, 10, 10}, {30, 30, 30}, {10, 10, 10}};
    struct Case {
        uint32_t color;
        size_t count;
        int expected;
    };
    // 0x14 (20) lies 10 from both 10 and 30, and the first of these wins. 0x0A matches entries 1
    // and 3, and 1 wins. An empty palette gives 0. With only two entries, 5 ties between 0 and 10,
    // and 0 wins.
    const Case cases[] = {{0x141414, 4, 1}, {0x0A0A0A, 4, 1}, {0xFFFFFF, 4, 2}, {0x101010, 0, 0}, {0x050505, 2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IEFindClosestPaletteIndex(std::span(palette, c.count), c.color), c.expected) << std::hex << c.color;
    }
}

TEST(IEHelpers, CopyBitsTouchesOnlyItsRunAndReadsZerosPastTheSource) {
    struct Case {
        int destBit, sourceBit, count, sourceBytes;
        std::vector<uint8_t> expected;
    };
    // Source bits: 1010 1010 1111 0000 ...; dest starts all set.
    const uint8_t source[] = {0xAA, 0xF0, 0xFF};
    const Case cases[] = {
        {3, 5, 10, 3, {0xEB, 0xC7, 0xFF}},  // bits 3..12 take source bits 5..14: 01011 11000
        {0, 0, 16, 1, {0xAA, 0x00, 0xFF}},  // the second byte lies past the source
        {0, 0, 0, 3, {0xFF, 0xFF, 0xFF}},
        {-1, 0, 8, 3, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        // The destination is reset to all ones each time, so any bit left untouched shows as set.
        std::vector<uint8_t> dest(3, 0xFF);
        IECopyBits(dest.data(), source, c.destBit, c.sourceBit, c.count, c.sourceBytes);
        EXPECT_EQ(dest, c.expected) << c.destBit << " " << c.sourceBit << " " << c.count;
    }
}

TEST(IEHelpers, TheExpansionTableGivesEightPixelsPerByte) {
    const TIEBWExpansionTable& table = IEBWExpansionTable();
    // Byte 0 expands to 24 zero bytes. 0x81 sets only the two outer bits, so only the first and
    // last of its eight pixels are white in all three channels.
    EXPECT_EQ(table[0], (std::array<uint8_t, 24>{}));
    for (int pixel = 0; pixel < 8; ++pixel) {
        const uint8_t expected = pixel == 0 || pixel == 7 ? 255 : 0;
        for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(table[0x81][3 * pixel + channel], expected) << pixel;
    }
}

// A picture of the colours of the rows, pixel for pixel.
std::unique_ptr<TIEBitmap> Picture(const std::vector<std::vector<uint32_t>>& rows) {
    auto bitmap = std::make_unique<TIEBitmap>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), ie24RGB);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) bitmap->SetPixel24(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
    return bitmap;
}

TEST(IEHelpers, TwoColourTestOrdersByGrey) {
    TBGRPixel c0, c1;
    auto darkFirst = Picture({{0x000010, 0xFFFFFF, 0x000010}});
    // The function returns a 1-bit bitmap and the two colours. The darker colour becomes c0 and
    // its pixels read 0.
    auto bits = IEConvertToTwoColorBitmap(*darkFirst, c0, c1);
    ASSERT_TRUE(bits);
    EXPECT_EQ(c0, TBGRPixel::FromPacked(0x000010));
    EXPECT_FALSE(IEGetBit(bits->GetScanLine(0), 0));
    EXPECT_TRUE(IEGetBit(bits->GetScanLine(0), 1));

    auto lightFirst = Picture({{0xFFFFFF, 0x000000}});
    bits = IEConvertToTwoColorBitmap(*lightFirst, c0, c1);
    ASSERT_TRUE(bits);
    // Black is still c0 though white comes first, and the white pixel's bit is set.
    EXPECT_EQ(c0, TBGRPixel{});
    EXPECT_TRUE(IEGetBit(bits->GetScanLine(0), 0));

    auto three = Picture({{1, 2}, {1, 3}});
    // Three different colours give no bitmap, and so does a single colour.
    EXPECT_FALSE(IEConvertToTwoColorBitmap(*three, c0, c1));
    auto one = Picture({{5, 5}});
    EXPECT_FALSE(IEConvertToTwoColorBitmap(*one, c0, c1));
}

}  // namespace
}  // namespace vantrel
