/*
 * Checks the DIB-section bitmap, the reusable work bitmap and the canvas drawing helpers.
 * TIEDibbitmap should keep bottom-up rows in DIBBits, selected into its own device context. It
 * should skip formats it does not hold and refuse oversized sizes without losing its pixels.
 */
#include "imaging/model/ie_dib_bitmap.h"

#include <gtest/gtest.h>

#include "engine/text/cn_font.h"
#include "imaging/model/ie_canvas_helpers.h"
#include "imaging/model/ie_draw_dib.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {
namespace {

TEST(IEDibbitmap, AllocatesOnlyItsFormatsWithBottomUpRows) {
    TIEDibbitmap dib;
    dib.Allocate(100, 50, ie24RGB);
    EXPECT_EQ(dib.GetRowLen(), 300);
    EXPECT_EQ(dib.GetPixelFormat(), ie24RGB);
    ASSERT_NE(dib.DIBBits, nullptr);
    EXPECT_EQ(dib.GetScanLine(0), dib.DIBBits + 49 * 300);
    EXPECT_EQ(dib.DIBDC()->Bitmap(), dib.DIBHandle());
    // ie8g is not one of its formats, so this Allocate leaves the 100-wide picture as it was.
    dib.Allocate(10, 10, ie8g);
    EXPECT_EQ(dib.GetWidth(), 100);
    EXPECT_THROW(dib.AllocateBits(1 << 20, 1 << 20, 24), EPictureTooLarge);
    EXPECT_EQ(dib.GetWidth(), 100);

    TIEDibbitmap empty, copy;
    copy.Allocate(3, 3, ie1g);
    // Assigning an empty bitmap changes nothing; assigning a filled one copies size and pixels.
    copy.Assign(empty);
    EXPECT_EQ(copy.GetWidth(), 3);
    dib.GetScanLine(7)[5] = 42;
    copy.Assign(dib);
    EXPECT_EQ(copy.GetWidth(), 100);
    EXPECT_EQ(copy.GetScanLine(7)[5], 42);
}

TEST(IEWorkBitmap, KeepsItsBlockForTheSameSize) {
    // A zero width gives no block, and the same size again reuses the block. 10 pixels of 3 bytes,
    // 30, pad to a 32-byte row, and row 9 starts the block.
    TIEWorkBitmap none(0, 10, 24);
    EXPECT_EQ(none.Bits(), nullptr);
    TIEWorkBitmap work;
    work.AllocateBits(10, 10, 24);
    uint8_t* block = work.Bits();
    work.AllocateBits(10, 10, 24);
    EXPECT_EQ(work.Bits(), block);
    EXPECT_EQ(work.RowLen(), 32);
    EXPECT_EQ(work.GetScanLine(9), block);
    EXPECT_THROW(work.AllocateBits(1 << 20, 1 << 20, 24), EPictureTooLarge);
    EXPECT_EQ(work.Bits(), block);
}

TEST(IEDrawHelpers, FrameHintBoxAndDrawDib) {
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(200, 60);
    TCanvas& canvas = target.Canvas();
    // The first colour draws the left and top edges and the second the right and bottom; the
    // inside stays black.
    IEDraw3DFrame(canvas, 1, 1, 5, 5, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(1, 3), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(5, 3), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(3, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(3, 3), clBlack);

    TCnFont font;
    font.Name = "DejaVu Sans";
    font.Size = 10;
    font.Path = false;
    TBrush yellow;
    yellow.Color = RGB(255, 255, 0);
    std::unique_ptr<TBitmap> saved;
    int x = -5, y = 2;
    // The box is pulled back inside the 200 by 60 area. x = -5 becomes 0, and x = 500 becomes 200
    // minus the saved bitmap's width minus 1.
    IEDrawHintBox(canvas, x, y, "Hint", font, yellow, saved, 200, 60, clWhite, clBlack);
    EXPECT_EQ(x, 0);
    ASSERT_TRUE(saved);
    const int width = saved->Width();
    EXPECT_GT(width, 12);
    EXPECT_EQ(canvas.Pixel(x + 7, y + 7), RGB(255, 255, 0));  // inside the box, left of the text
    x = 500;
    IEDrawHintBox(canvas, x, y, "Hint", font, yellow, saved, 200, 60, clWhite, clBlack);
    EXPECT_EQ(x, 200 - width - 1);

    // Opening returns null here, and drawing with null handles reports failure.
    EXPECT_EQ(IEDrawDibOpen(), nullptr);
    EXPECT_FALSE(IEDrawDibDraw(nullptr, canvas.Handle().Bitmap() ? &canvas.Handle() : nullptr, 0, 0, 1, 1, nullptr,
                               nullptr, 0, 0, 1, 1, 0));
}

}  // namespace
}  // namespace vantrel
