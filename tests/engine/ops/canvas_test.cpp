/*
 * Tests the canvas operations AddBorder, ResizeCanvas and DropShadow, each of which replaces a
 * picture with a larger canvas in a given colour and places the original pixels on it. The
 * fixtures fill a 20 x 10 red picture and read pixels in top-down coordinates, so each case only
 * lists the resulting size and where the red picture's corners landed. Indexed bitmaps are checked
 * to keep their depth and to use their nearest table entry for the canvas.
 */
#include "engine/ops/canvas.h"

#include <gtest/gtest.h>

#include "dib_fixtures.h"
#include "engine/ops/border.h"
#include "engine/ops/shadow.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

using fixtures::Fill;
using fixtures::kRedPixel;
using fixtures::PixelAt;
using fixtures::PixelAtTopDown;

// The same blue as a platform colour, which is passed to the operations, and as the pixel value
// read back.
constexpr PlatformColor kBluePlatform = RGB(0, 0, 255);
constexpr PixelColor kBluePixel = 0x0000FF;

TEST(BorderTest, MarginsGrowTheCanvasAroundThePicture) {
    const struct {
        int32_t top, left, right, bottom;
        int32_t width, rows, pictureX, pictureY;
    } cases[] = {
        {0, 0, 0, 0, 20, 10, 0, 0},
        {10, 10, 10, 10, 40, 30, 10, 10},
        {1, 2, 3, 4, 25, 15, 2, 1},
        {-5, -5, 3, -7, 23, 10, 0, 0},  // negative margins count as 0
    };
    for (const auto& c : cases) {
        TQxDIB dib;
        Fill(dib, 20, 10, kRedPixel);
        // Margins add to the size: top 1, left 2, right 3, bottom 4 give 20 + 2 + 3 = 25 by 10 + 1
        // + 4 = 15, with the picture at (2, 1).
        AddBorder(dib, c.top, c.left, c.right, c.bottom, kBluePlatform);
        ASSERT_EQ(dib.Width(), c.width);
        ASSERT_EQ(dib.Rows, c.rows);
        EXPECT_EQ(PixelAtTopDown(dib, c.pictureX, c.pictureY), kRedPixel);
        EXPECT_EQ(PixelAtTopDown(dib, c.pictureX + 19, c.pictureY + 9), kRedPixel);
        if (c.pictureX > 0) {
            EXPECT_EQ(PixelAtTopDown(dib, c.pictureX - 1, c.pictureY), kBluePixel);
        }
        if (c.pictureY > 0) {
            EXPECT_EQ(PixelAtTopDown(dib, c.pictureX, c.pictureY - 1), kBluePixel);
        }
    }
}

TEST(BorderTest, ACanvasBeyondTheLimitsIsRefusedAndThePictureKept) {
    TQxDIB dib;
    Fill(dib, 20, 10, kRedPixel);
    // Four margins of 2000000000 exceed the 32-bit range; the operation throws and the picture
    // stays as it was.
    EXPECT_THROW(AddBorder(dib, 2000000000, 2000000000, 2000000000, 2000000000, 0), Error);
    EXPECT_EQ(dib.Width(), 20);
    EXPECT_EQ(PixelAtTopDown(dib, 0, 0), kRedPixel);
}

TEST(ResizeCanvasTest, GrowsOnlyWhereAskedAndPlacesByAnchor) {
    const struct {
        int32_t anchor, width, height;
        int32_t expectWidth, expectRows, pictureX, pictureY;
    } cases[] = {
        {5, 10, 5, 20, 10, 0, 0},   // smaller in both: unchanged
        {5, 40, 5, 40, 10, 10, 0},  // wider only
        {9, 30, 30, 30, 30, 10, 20},
        {1, 30, 30, 30, 30, 0, 0},
        {0, 30, 30, 30, 30, 0, 0},  // out of range: top left
    };
    for (const auto& c : cases) {
        TQxDIB dib;
        Fill(dib, 20, 10, kRedPixel);
        // The anchor picks one of nine places, from 1 at top left to 9 at bottom right: anchor 9
        // on a 30 x 30 canvas puts the picture at (30 - 20, 30 - 10) = (10, 20). A size smaller
        // than the picture leaves that side unchanged.
        ResizeCanvas(dib, c.anchor, 0, 0, c.width, c.height, kBluePlatform, -1);
        ASSERT_EQ(dib.Width(), c.expectWidth) << c.anchor;
        ASSERT_EQ(dib.Rows, c.expectRows) << c.anchor;
        EXPECT_EQ(PixelAtTopDown(dib, c.pictureX, c.pictureY), kRedPixel) << c.anchor;
        EXPECT_EQ(PixelAtTopDown(dib, c.pictureX + 19, c.pictureY + 9), kRedPixel) << c.anchor;
        if (c.pictureX > 0) {
            EXPECT_EQ(PixelAtTopDown(dib, c.pictureX - 1, c.pictureY), kBluePixel);
        }
    }
}

// A picture of index 0 whose colour table holds black, then white, then blue.
void PaintIndexed(TQxDIB& dib, int bpp) {
    dib.SetSize(4, 3, bpp);
    const RGBQUAD table[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}};
    // A 1-bit table has room only for black and white.
    std::copy_n(table, bpp == 1 ? 2 : 3, dib.Colors());
    dib.UpdateColorTable();
    for (int32_t y = 0; y < dib.Rows; ++y) {
        for (int32_t x = 0; x < dib.Width(); ++x) dib.SetPixelIndex(y, x, 0);
    }
}

TEST(BorderTest, IndexedCanvasesTakeTheTableEntryNearestTheColour) {
    const struct {
        int bpp;
        PlatformColor colour;
        uint8_t index;
    } cases[] = {
        {1, RGB(250, 250, 250), 1},
        {4, RGB(10, 0, 240), 2},
        {8, RGB(10, 0, 240), 2},
        {8, RGB(240, 255, 240), 1},
    };
    for (const auto& c : cases) {
        TQxDIB bordered, resized;
        PaintIndexed(bordered, c.bpp);
        PaintIndexed(resized, c.bpp);
        AddBorder(bordered, 1, 1, 1, 1, c.colour);
        // Anchor 1 puts the picture at the top left of a 6 x 5 canvas.
        ResizeCanvas(resized, 1, 0, 0, 6, 5, c.colour, -1);
        for (const TQxDIB* dib : {&bordered, &resized}) {
            ASSERT_EQ(dib->BitCount(), c.bpp);
            // Memory row 0 is the bottom row, so (0, 0) is canvas in both bitmaps, while bordered
            // (1, 1) lies inside the picture and resized's last memory row, its top row, starts
            // with picture.
            EXPECT_EQ(dib->GetPixelIndex(0, 0), c.index) << c.bpp;
            EXPECT_EQ(dib->GetPixelIndex(dib->Rows - 1, dib->Width() - 1), c.index) << c.bpp;
        }
        EXPECT_EQ(bordered.GetPixelIndex(1, 1), 0) << c.bpp;
        EXPECT_EQ(resized.GetPixelIndex(resized.Rows - 1, 0), 0) << c.bpp;
    }
}

TEST(ResizeCanvasTest, PreviewScaleFitsIntoThePreviewBox) {
    TQxDIB dib;
    Fill(dib, 20, 10, kRedPixel);
    // With a preview scale of 2 the result is 220 x 55, not the 400 x 100 asked for.
    ResizeCanvas(dib, 5, 0, 0, 400, 100, kBluePlatform, 2);
    EXPECT_EQ(dib.Width(), 220);
    EXPECT_EQ(dib.Rows, 55);
}

TEST(DropShadowTest, CanvasSizesAndPlacesByDirection) {
    const struct {
        int32_t direction, offsetX, offsetY, blur;
        int32_t width, rows, imageX, imageY;
    } cases[] = {
        {4, 5, 3, 0, 25, 13, 0, 0},
        {1, 5, 3, 0, 25, 13, 5, 3},
        {4, 5, 3, 20, 70, 58, 0, 0},     // blur 9: a margin of 45
        {4, 500, 500, 0, 40, 20, 0, 0},  // offsets held to the picture's size
        {4, -5, -3, 0, 20, 10, 0, 0},    // negative offsets as 0
    };
    for (const auto& c : cases) {
        TQxDIB dib;
        Fill(dib, 20, 10, kRedPixel);
        // Direction 4 keeps the picture at the top left with the shadow offset down and right, so
        // the canvas grows by the offsets to 20 + 5 by 10 + 3; direction 1 places the picture at
        // the offsets instead.
        DropShadow(dib, c.direction, c.offsetX, c.offsetY, c.blur, 0, RGB(255, 255, 255));
        ASSERT_EQ(dib.Width(), c.width);
        ASSERT_EQ(dib.Rows, c.rows);
        EXPECT_EQ(PixelAtTopDown(dib, c.imageX, c.imageY), kRedPixel);
        EXPECT_EQ(PixelAtTopDown(dib, c.imageX + 19, c.imageY + 9), kRedPixel);
    }
}

TEST(DropShadowTest, AHardShadowLiesBehindThePictureAndOtherDirectionsGiveAPlainCanvas) {
    TQxDIB dib;
    Fill(dib, 20, 10, kRedPixel);
    // The hard shadow is the picture's rectangle moved by (5, 3), so (24, 12) is shadow while (24,
    // 0) and (0, 12) are background.
    DropShadow(dib, 4, 5, 3, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelAtTopDown(dib, 24, 12), 0x000000u);
    EXPECT_EQ(PixelAtTopDown(dib, 24, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelAtTopDown(dib, 0, 12), 0xFFFFFFu);

    Fill(dib, 20, 10, kRedPixel);
    DropShadow(dib, 7, 5, 3, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    // With direction 7 the top left corner shows the background colour.
    EXPECT_EQ(PixelAtTopDown(dib, 0, 0), 0xFFFFFFu);
}

}  // namespace
}  // namespace vantrel
