/*
 * Tests TBitmap: top-down scan-line addressing over either row order, resizing and its size limit,
 * pixel-format changes through colour tables, palettes of new and shrunk bitmaps, sharing versus
 * copying a section, and the transparency mask. Pictures are painted with test::Paint and read
 * back with PixelsOf, using the single-letter colours from test::colors.
 */
#include "platform/graphics/bitmap.h"

#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

using test::Pixels;

using namespace test::colors;
using test::Paint;

// Reads through the handle, so the bitmap must have pixels.
Pixels PixelsOf(const TBitmap& bitmap) { return test::PixelsOf(*bitmap.Handle()); }

// Each 1-pixel 8-bit row is padded to 4 bytes. ScanLine(0) is the top row whether it lies last in
// memory (positive height) or first (negative height). Indices outside 0..2, and a bitmap with no
// handle, throw.
TEST(Bitmap, ScanLinesCountFromTheTopInEitherRowOrder) {
    for (const int sign : {1, -1}) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = 3 * sign;
        info.bmiHeader.biBitCount = 8;
        TBitmap bitmap;
        bitmap.SetHandle(CreateDIBSection(info));
        bitmap.ScanLine(0)[0] = 1;
        bitmap.ScanLine(2)[0] = 3;
        const int64_t topRow = sign > 0 ? 2 : 0;
        EXPECT_EQ(bitmap.Handle()->bits[topRow * 4], 1);
        EXPECT_EQ(bitmap.Handle()->bits[(2 - topRow) * 4], 3);
        EXPECT_THROW(bitmap.ScanLine(3), EInvalidGraphicOperation);
        EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
    }
    EXPECT_THROW(TBitmap().ScanLine(0), EInvalidGraphicOperation);
}

// Growing to 3x1 keeps the top row's R and G and adds a black column. A refused size throws
// EPictureTooLarge and leaves the pixels unchanged, and a zero width frees the handle.
TEST(Bitmap, ResizingKeepsTheTopLeftPixelsAndRefusesHugeSizes) {
    TBitmap bitmap;
    Paint(bitmap, {2, 2, {R, G, B, W}});
    bitmap.SetSize(3, 1);
    EXPECT_EQ(PixelsOf(bitmap), (Pixels{3, 1, {R, G, K}}));
    EXPECT_THROW(bitmap.SetSize(1 << 20, 1 << 20), EPictureTooLarge);
    EXPECT_EQ(PixelsOf(bitmap), (Pixels{3, 1, {R, G, K}}));
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
}

TEST(Bitmap, PixelFormatsConvertThroughColourTables) {
    const Pixels picture{3, 2, {R, G, B, W, K, Y}};
    struct Case {
        TPixelFormat format;
        int bitCount;
        Pixels expected;
    };
    // At 1 bit each colour takes the nearer of black and white: red, green and blue are nearer
    // black, while yellow is 255 from white but about 360 from black. Converting back to 24 bits
    // keeps the reduced colours.
    const Case cases[] = {
        {pf1bit, 1, {3, 2, {K, K, K, W, K, W}}},  // nearest of black and white
        {pf4bit, 4, picture},                     // all six are standard colours
        {pf8bit, 8, picture},                     // all six are in the colour cube
        {pf15bit, 16, picture},
        {pf16bit, 16, picture},
        {pf32bit, 32, picture},
    };
    for (const Case& c : cases) {
        // pf15bit and pf16bit are both stored at 16 bits, so only PixelFormat() tells them apart.
        SCOPED_TRACE(static_cast<int>(c.format));
        TBitmap bitmap;
        Paint(bitmap, picture);
        bitmap.SetPixelFormat(c.format);
        EXPECT_EQ(bitmap.PixelFormat(), c.format);
        EXPECT_EQ(bitmap.Handle()->BitCount(), c.bitCount);
        EXPECT_EQ(PixelsOf(bitmap), c.expected);
        bitmap.SetPixelFormat(pf24bit);
        EXPECT_EQ(PixelsOf(bitmap), c.expected);
    }
    // Pins the numeric values of the enum.
    EXPECT_EQ(pf8bit, 3);
    EXPECT_EQ(pf24bit, 6);
}

TEST(Bitmap, NewIndexedBitmapsStartWithTheFixedPalette) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf1bit);
    bitmap.SetSize(2, 1);
    // 0x40 sets bit 6 only, so pixel 0 (bit 7) is index 0 and pixel 1 is index 1, which shows
    // entry 0 is black and entry 1 is white.
    bitmap.ScanLine(0)[0] = 0x40;
    EXPECT_EQ(PixelsOf(bitmap), (Pixels{2, 1, {K, W}}));
}

TEST(Bitmap, AnOwnColourTableThatFitsIsKeptWhenTheDepthShrinks) {
    const RGBQUAD table[] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf8bit);
    // The table is stored in blue, green, red order, so entry 0 {10,20,30} reads back as
    // RGB(30,20,10).
    bitmap.SetColors(table);  // kept until the bitmap gets its pixels
    bitmap.SetSize(2, 1);
    bitmap.ScanLine(0)[1] = 1;
    // A 2-entry table fits in 1 bit, so it survives the shrink and pixel 1 still maps to entry 1.
    bitmap.SetPixelFormat(pf1bit);
    ASSERT_EQ(bitmap.Colors().size(), 2u);
    EXPECT_EQ(bitmap.Colors()[1].rgbRed, 50);
    EXPECT_EQ(PixelsOf(bitmap), (Pixels{2, 1, {RGB(30, 20, 10), RGB(50, 100, 200)}}));
}

TEST(Bitmap, AHandedOverSectionIsSharedAndAssignCopies) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 24;
    const BitmapHandle section = CreateDIBSection(info);
    TBitmap bitmap;
    bitmap.SetHandle(section);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    // SetHandle shares the section, so drawing through the canvas is visible in `section` itself.
    bitmap.Canvas().SetPixel(0, 0, R);
    EXPECT_EQ(test::PixelsOf(*section), (Pixels{2, 1, {R, K}}));

    TBitmap copy;
    // Assign copies the pixels, so drawing on the copy leaves the original unchanged.
    copy.Assign(bitmap);
    copy.Canvas().SetPixel(1, 0, G);
    EXPECT_EQ(PixelsOf(bitmap), (Pixels{2, 1, {R, K}}));
    EXPECT_EQ(PixelsOf(copy), (Pixels{2, 1, {R, G}}));
}

TEST(Bitmap, MaskMarksTheTransparentColour) {
    TBitmap bitmap;
    Paint(bitmap, {3, 2, {R, W, R, G, B, W}});
    // Pixel (0,1) is green.
    EXPECT_EQ(bitmap.TransparentColor(), G);  // the bottom-left pixel until one is set
    bitmap.SetTransparentColor(W);
    const BitmapHandle mask = bitmap.MaskHandle();
    EXPECT_EQ(mask->BitCount(), 1);
    // The mask is 1-bit: transparent (white) pixels become white and all others black.
    EXPECT_EQ(test::PixelsOf(*mask), (Pixels{3, 2, {K, W, K, K, K, W}}));
}

}  // namespace
}  // namespace vantrel
