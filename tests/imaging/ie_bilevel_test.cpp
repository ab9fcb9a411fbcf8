/*
 * Tests the bilevel and palette routines: ordered dithering, thresholds, the mean colour, in-place
 * quantizing, expanding 1-bit platform bitmaps and converting rows of pixels between bit depths.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_bilevel.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

// Counts the 1 bits of every row, reading each pixel with IEGetBit.
int SetBits(TIEBitmap& bitmap) {
    int set = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x) set += IEGetBit(bitmap.GetScanLine(y), x);
    return set;
}

TEST(IEBilevel, OrderedDitherOfWhiteAndMidGrey) {
    struct Case {
        double fill;
        int set;
    };
    // A 16x8 picture has 128 pixels, so the doubled counts expect white fully set, mid grey half
    // set and black clear. The alpha of 7 at 1,1 must survive the conversion.
    for (const Case c : {Case{0xFFFFFF, 64}, Case{0x808080, 32}, Case{0, 0}}) {
        TIEBitmap bitmap(16, 8, ie24RGB);
        bitmap.Fill(c.fill);
        bitmap.SetAlpha(1, 1, 7);
        IEConvertToBWOrdered(bitmap);
        ASSERT_EQ(bitmap.GetPixelFormat(), ie1g);
        EXPECT_EQ(SetBits(bitmap), 2 * c.set);
        EXPECT_EQ(bitmap.GetAlpha(1, 1), 7);
    }
}

TEST(IEBilevel, ThresholdsFixedMeanAndEntropy) {
    TIEBitmap grey(4, 1, ie8g);
    for (int x = 0; x < 4; ++x) grey.SetPixel8(x, 0, static_cast<uint8_t>(x * 60));
    struct Case {
        int threshold;
        int set;
    };
    // The greys are 0, 60, 120 and 180. A threshold of 0 sets all four, 256 sets none, and 61 sets
    // 120 and 180. The mean is 90, which also sets those two.
    for (const Case c : {Case{0, 4}, Case{256, 0}, Case{61, 2}, Case{kThresholdMeanColor, 2}}) {
        TIEBitmap dest;
        IEThresholdToBW(grey, dest, c.threshold);
        EXPECT_EQ(SetBits(dest), c.set) << c.threshold;
    }
    TIEBitmap flat(5, 5, ie8g), dest;
    flat.Fill(90);
    // A flat picture at the maximum-entropy threshold is expected to come out fully set.
    IEThresholdToBW(flat, dest, kThresholdMaxEntropy);
    EXPECT_EQ(SetBits(dest), 25);

    TIEBitmap twoGroups(6, 1, ie8g), split;
    const uint8_t levels[6] = {10, 20, 30, 200, 210, 220};
    for (int x = 0; x < 6; ++x) twoGroups.SetPixel8(x, 0, levels[x]);
    // Two well-separated groups of greys split between them, leaving the three bright pixels set.
    IEThresholdToBW(twoGroups, split, kThresholdMaxEntropy);
    EXPECT_EQ(SetBits(split), 3);
}

TEST(IEBilevel, MeanColourOfAnEmptyPictureIsBlack) {
    TIEBitmap empty;
    const TIEMeanColor mean = IEMeanColor(empty);
    EXPECT_EQ(mean.R + mean.G + mean.B, 0);
    TIEBitmap bitmap(2, 2, ie24RGB);
    bitmap.Fill(0x102030);
    // A uniform fill's mean is its own colour. This expectation pins which byte of the filled
    // value lands in B.
    EXPECT_EQ(IEMeanColor(bitmap).B, 0x10);
}

TEST(IEBilevel, QuantizeInPlaceUsesTheColourMap) {
    TIEBitmap bitmap(32, 32, ie24RGB);
    // Red steps with x and green with y while blue is held at 77, giving 1024 colours. Every pixel
    // must afterwards be one of the 8 palette entries.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) bitmap.SetPixel24(x, y, static_cast<uint32_t>(x * 8 << 16 | y * 8 << 8 | 77));
    std::vector<TBGRPixel> palette(8);
    IEQuantizeInPlace(bitmap, 8, palette);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_NE(std::find(palette.begin(), palette.end(), bitmap.GetPixel24(x, y)), palette.end());
}

TEST(IEBilevel, ExpandsAOneBitPlatformBitmap) {
    TBitmap bits;
    bits.SetPixelFormat(pf1bit);
    bits.SetSize(11, 2);
    std::memset(bits.ScanLine(0), 0, 4);
    // Bits run from the most significant end, so 0x20 in byte 1 is bit 2 of the second byte, which
    // is pixel 8 + 2 = 10.
    bits.ScanLine(0)[1] = 0x20;  // pixel 10
    TBitmap colour;
    IEConvertTBitmapBWTo24(bits, colour);
    EXPECT_EQ(colour.PixelFormat(), pf24bit);
    // At 3 bytes a pixel, pixel 10 starts at byte 30 and pixel 9 at byte 27.
    EXPECT_EQ(colour.ScanLine(0)[30], 255);
    EXPECT_EQ(colour.ScanLine(0)[27], 0);
}

TEST(IEBilevel, ConvertPixelRowBetweenDepths) {
    const TBGRPixel palette[] = {{0, 0, 0}, {1, 2, 3}, {255, 255, 255}};
    struct Case {
        std::vector<uint8_t> source;
        int sourceBits, destBits, count;
        std::vector<uint8_t> expected;
        int64_t written;
    };
    // In the 8-to-1 case, 1,0,1 packs from the top bit into 0xA0. In the 1-to-4 case, the bits 0
    // and 1 of 0x40 become the nibbles of 0x01. Depths of 24 use the palette, so index 1 becomes
    // its bytes 1,2,3. The 32-to-24 case drops every fourth byte. written counts the bytes
    // written.
    const Case cases[] = {
        {{1, 0, 1}, 8, 1, 3, {0xA0}, 1},
        {{0xA0}, 1, 8, 3, {1, 0, 1}, 3},
        {{0x12}, 4, 8, 2, {1, 2}, 2},
        {{0x40}, 1, 4, 2, {0x01}, 1},
        {{0x80}, 1, 24, 2, {1, 2, 3, 0, 0, 0}, 6},
        {{2, 7}, 8, 24, 2, {255, 255, 255, 0, 0, 0}, 6},  // beyond the palette: black
        {{1, 2, 3, 4, 5, 6, 7, 8}, 32, 24, 2, {1, 2, 3, 5, 6, 7}, 6},
        {{1, 2, 3}, 24, 1, 1, {0}, 0},  // not converted: nothing written
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> dest(c.expected.size(), 0);
        const int64_t written = IEConvertPixelRow(c.source.data(), dest.data(), c.sourceBits, c.destBits, c.count,
                                                  palette, nullptr);
        EXPECT_EQ(dest, c.expected) << c.sourceBits << " -> " << c.destBits;
        EXPECT_EQ(written, c.written) << c.sourceBits << " -> " << c.destBits;
    }
}

}  // namespace
}  // namespace vantrel
