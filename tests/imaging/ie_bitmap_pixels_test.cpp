/*
 * Checks TIEBitmap at the pixel level. It covers how Fill sets and clears the Full flag in each
 * pixel format, how FillRect and CopyRectTo clip to the picture, how the alpha channel is created
 * on demand and merged, and where Resize and the size setters place the old pixels. Two helpers
 * print an 8-bit picture as digits and number its columns, so placement can be compared as text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/model/ie_bitmap.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {
namespace {

TEST(IEBitmapFill, FullFollowsTheValueAndSettersClearIt) {
    TIEBitmap gray(4, 4, ie8g);
    // Filling with 255 makes Full true. Setting one pixel to 200, or refilling with 254, leaves it
    // false, so Full follows the fill value and not only the last call.
    gray.Fill(255);
    EXPECT_TRUE(gray.Full());
    gray.SetPixel8(1, 1, 200);
    EXPECT_FALSE(gray.Full());
    gray.Fill(254);
    EXPECT_FALSE(gray.Full());

    TIEBitmap color(2, 2, ie24RGB);
    // TBGRPixel lists blue first, so RGB(10, 20, 30) reads back as {30, 20, 10}.
    color.Fill(RGB(255, 255, 255));
    EXPECT_TRUE(color.Full());
    EXPECT_EQ(color.GetPixel24(1, 1), (TBGRPixel{255, 255, 255}));
    color.Fill(RGB(10, 20, 30));
    EXPECT_EQ(color.GetPixel24(0, 0), (TBGRPixel{30, 20, 10}));

    TIEBitmap wide(2, 2, ieRGB48);
    // In the 48-bit format each 8-bit channel of 255 is widened to 65535.
    wide.Fill(RGB(255, 255, 255));
    EXPECT_EQ(wide.GetPixel48(1, 0), (TRGB48{65535, 65535, 65535}));
    EXPECT_TRUE(wide.Full());

    TIEBitmap cmyk(1, 1, ieCMYK);
    // CMYK and CIELab keep no RGB bytes; the test only checks that GetPixelRGB gives back pure red
    // and white.
    cmyk.Fill(RGB(255, 0, 0));
    EXPECT_EQ(cmyk.GetPixelRGB(0, 0), (TBGRPixel{0, 0, 255}));
    TIEBitmap lab(1, 1, ieCIELab);
    lab.Fill(RGB(255, 255, 255));
    EXPECT_EQ(lab.GetPixelRGB(0, 0), (TBGRPixel{255, 255, 255}));
    TIEBitmap floats(1, 1, ie32f);
    // A float fill of 1.0 counts as full and reads back as white.
    floats.Fill(1.0);
    EXPECT_TRUE(floats.Full());
    EXPECT_EQ(floats.GetPixelRGB(0, 0), (TBGRPixel{255, 255, 255}));
}

TEST(IEBitmapFill, FillRectIsClippedToThePicture) {
    TIEBitmap gray(10, 10, ie8g);
    gray.Fill(9);
    // FillRect takes inclusive corners. (-5,-5) to (2,2) clips to columns and rows 0 through 2,
    // which is 3 by 3 = 9 pixels, and (3,3) keeps its 9.
    gray.FillRect(-5, -5, 2, 2, 0);
    int zeros = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) zeros += gray.GetPixel8(x, y) == 0 && x <= 2 && y <= 2;
    }
    EXPECT_EQ(zeros, 9);
    EXPECT_EQ(gray.GetPixel8(3, 3), 9);
    // Here x1 = 5 is past x2 = 4, so nothing changes even though y2 runs past the picture.
    gray.FillRect(5, 5, 4, 20, 0);  // empty
    EXPECT_EQ(gray.GetPixel8(5, 5), 9);

    TIEBitmap bits(10, 1, ie1g);
    bits.Fill(0);
    // In a 1-bit picture pixel 0 is the top bit of the byte. Setting pixels 2 and 3 gives 0011
    // 0000, which is 0x30.
    bits.FillRect(2, 0, 3, 0, 1);
    EXPECT_EQ(bits.GetScanLine(0)[0], 0x30);
}

TEST(IEBitmapAlpha, GetAlphaCreatesTheChannelAndSetAlphaClearsFull) {
    TIEBitmap bitmap(3, 3, ie24RGB);
    // Reading alpha when there is no channel creates one, with every pixel at 255.
    EXPECT_EQ(bitmap.GetAlpha(2, 2), 255);
    EXPECT_TRUE(bitmap.HasAlphaChannel());
    // SetAlpha must clear Full on the bitmap and on its channel, even after Full was forced to
    // true.
    bitmap.SetFull(true);
    bitmap.SetAlpha(0, 0, 10);
    EXPECT_FALSE(bitmap.Full());
    EXPECT_FALSE(bitmap.GetAlphaChannel()->Full());
    EXPECT_EQ(bitmap.GetAlpha(0, 0), 10);
}

// Rows of an 8-bit picture as text, one digit per pixel.
std::string Rows(TIEBitmap& bitmap) {
    // Each row ends in '|' so row boundaries show in the expected strings.
    std::string text;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) text += static_cast<char>('0' + bitmap.GetPixel8(x, y));
        text += '|';
    }
    return text;
}

// Each pixel becomes 1 plus its column, so every row of a 5-wide picture reads 12345 and any shift
// in placement shows in the digits.
TIEBitmap& Numbered(TIEBitmap& bitmap) {
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) bitmap.SetPixel8(x, y, static_cast<uint8_t>(1 + x));
    }
    return bitmap;
}

TEST(IEBitmapGeometry, ResizeAlignsAndFills) {
    struct Case {
        int width, height;
        uint8_t horizAlign, vertAlign;
        const char* rows;
    };
    // New pixels are filled with 0. Alignment 1 centres and 2 aligns right or bottom. Widening 5
    // to 8 centred starts the old columns at (8 - 5) / 2 = 1. Narrowing to 3 centred starts at
    // source column 1, giving 234, and right-aligned keeps 345.
    const Case cases[] = {
        {8, 2, 1, 0, "01234500|01234500|"},
        {8, 2, 2, 0, "00012345|00012345|"},
        {3, 2, 2, 0, "345|345|"},
        {3, 2, 1, 0, "234|234|"},
        {5, 3, 0, 2, "00000|12345|12345|"},
        {5, 4, 0, 1, "00000|12345|12345|00000|"},
    };
    for (const Case& c : cases) {
        TIEBitmap bitmap(5, 2, ie8g);
        Numbered(bitmap);
        bitmap.Resize(c.width, c.height, 0, 7, c.horizAlign, c.vertAlign);
        EXPECT_EQ(Rows(bitmap), c.rows) << c.width << "x" << c.height;
    }
    TIEBitmap withAlpha(4, 1, ie8g);
    // The fifth Resize argument fills new alpha pixels. The alpha row 3,255,255,255 centred in 6
    // gains a 7 on each side, while the pixels themselves get 0.
    Numbered(withAlpha).SetAlpha(0, 0, 3);
    withAlpha.Resize(6, 1, 0, 7, 1, 0);
    // The expected 255s are built with the same '0' + value arithmetic that Rows uses.
    EXPECT_EQ(Rows(*withAlpha.GetAlphaChannel()), std::string("\x37\x33") + std::string(3, static_cast<char>('0' + 255)) + "\x37|");
}

TEST(IEBitmapGeometry, CopyRectToClipsNegativeTargetsAndConvertsBitsToColour) {
    TIEBitmap source(6, 1, ie8g), dest(4, 1, ie8g);
    Numbered(source);
    dest.Fill(0);
    // The arguments are source x, y, then target x, y, then width and height. Five columns placed
    // at target x = -3 lose three on the left, so only source columns 3 and 4, holding 4 and 5,
    // land at target 0 and 1.
    source.CopyRectTo(dest, 0, 0, -3, 0, 5, 1);
    EXPECT_EQ(Rows(dest), "4500|");

    TIEBitmap bits(3, 1, ie1g), color(3, 1, ie24RGB);
    bits.Fill(0);
    bits.FillRect(1, 0, 1, 0, 1);
    // Copying 1-bit into 24-bit turns set bits into white and clear bits into black.
    bits.CopyRectTo(color, 0, 0, 0, 0, 3, 1);
    EXPECT_EQ(color.GetPixel24(0, 0), (TBGRPixel{0, 0, 0}));
    EXPECT_EQ(color.GetPixel24(1, 0), (TBGRPixel{255, 255, 255}));

    // Sums near the int32 limits must clip to nothing without overflowing; dest is then checked
    // unchanged.
    source.CopyRectTo(dest, INT32_MAX, 0, INT32_MIN, 0, INT32_MAX, 1);  // clipped away, no overflow
    source.MoveRect(INT32_MIN, 0, INT32_MAX, 0, 1, 0, 0);
    EXPECT_EQ(Rows(dest), "4500|");

    TIEBitmap other(3, 1, ie16g);
    other.Fill(5);
    source.CopyRectTo(other, 0, 0, 0, 0, 3, 1);
    EXPECT_EQ(other.GetPixel16(0, 0), 5);  // different formats copy nothing
}

TEST(IEBitmapGeometry, MergeAlphaTakesTheMaximum) {
    TIEBitmap a(2, 1, ie24RGB), b(2, 1, ie24RGB);
    a.SetAlpha(0, 0, 100);
    a.SetAlpha(1, 0, 10);
    b.SetAlpha(0, 0, 50);
    b.SetAlpha(1, 0, 60);
    // Each target pixel keeps the larger of the two alphas: max(100, 50) = 100 and max(10, 60) =
    // 60.
    a.MergeAlphaRectTo(b, 0, 0, 0, 0, 2, 1);
    EXPECT_EQ(b.GetAlpha(0, 0), 100);
    EXPECT_EQ(b.GetAlpha(1, 0), 60);
}

TEST(IEBitmapContent, FullZeroAndGreyTests) {
    TIEBitmap alpha(3, 1, ie8g);  // a row of 4 bytes: one of padding
    std::memset(alpha.GetScanLine(0), 255, 3);
    alpha.GetScanLine(0)[3] = 0;
    alpha.SyncFull();
    EXPECT_FALSE(alpha.Full());
    std::memset(alpha.GetScanLine(0), 0, 4);
    // All four bytes of the row, the padding included, are cleared before IsAllZero.
    EXPECT_TRUE(alpha.IsAllZero());

    TIEBitmap gray16(2, 2, ie16g);
    // 16-bit grey counts as greyscale by format. The 24-bit picture passes while filled with
    // (7,7,7) and fails once one pixel is {3,2,1}.
    EXPECT_TRUE(gray16.IsGrayScale());
    TIEBitmap color(2, 2, ie24RGB);
    color.Fill(RGB(7, 7, 7));
    EXPECT_TRUE(color.IsGrayScale());
    color.SetPixel24(1, 1, TBGRPixel{3, 2, 1}.Packed());
    EXPECT_FALSE(color.IsGrayScale());
}

TEST(IEBitmapGeometry, SizeChangesInATemporaryFileKeepTheTopLeft) {
    TIEBitmap bitmap;
    // A threshold of 0 puts the pixels in a file. SetWidth then SetHeight must keep the top-left
    // pixels, and FillRect clears the three pixels of the new third row.
    bitmap.MemoryThreshold = 0;
    bitmap.Allocate(5, 2, ie8g);
    ASSERT_EQ(bitmap.Location(), ieFile);
    Numbered(bitmap);
    bitmap.SetWidth(3);
    bitmap.SetHeight(3);
    bitmap.FillRect(0, 2, 2, 2, 0);
    EXPECT_EQ(Rows(bitmap), "123|123|000|");
}

}  // namespace
}  // namespace vantrel
