/*
 * Checks where DrawWatermark places its text for each anchor and offset, how it holds font
 * settings to their ranges, and how DrawWatermarkScaled shrinks the pixel height and offsets for
 * previews. BoxedText gives the text a white background box, so ChangedRegion, the smallest
 * rectangle that differs from the grey fill, marks the placed box. The last test calls the anchor
 * helpers directly.
 */
#include "engine/ops/watermark.h"

#include <gtest/gtest.h>

#include "../text/changed_region.h"
#include "engine/ops/overlay_anchor.h"

namespace vantrel {
namespace {

using fixtures::ChangedRegion;
using fixtures::Fill;
using fixtures::kGrey;

// Black text without outline or shadow on a white box, so the box marks the text's place.
TQXFont BoxedText(int32_t position, int32_t offsetX, int32_t offsetY) {
    TQXFont font;
    font.Text = "Mark";
    font.FontName = "Arial";
    font.Size = 12;
    font.Alpha = 100;
    font.BackColor = RGB(255, 255, 255);
    font.Position = position;
    font.OffsetX = offsetX;
    font.OffsetY = offsetY;
    font.Quality = 2;
    return font;
}

TEST(WatermarkTest, AnchorsPlaceTheBoxWithItsOffsets) {
    TRandomSequence random;
    for (int32_t position : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 12}) {
        TQxDIB dib;
        Fill(dib, 300, 200, kGrey);
        DrawWatermark(dib, BoxedText(position, 10, 10), random);
        const auto box = ChangedRegion(dib, kGrey);
        ASSERT_TRUE(box.has_value()) << position;
        const int32_t w = box->Width(), h = box->Height();
        // Anchors 1 to 9 run left to right in rows of three, top row first. Anchors 0 and 12 fall
        // back to the top-left placement.
        const int32_t column = position >= 1 && position <= 9 ? (position - 1) % 3 : 0;
        const int32_t expectedLeft = column == 0 ? 10 : column == 1 ? (300 - w) / 2 + 10 : 300 - w - 10;
        // Anchor 6 subtracts the vertical offset while 4 and 5 add it. Anchors 2 and 3 sit at the
        // top like 1.
        const int32_t expectedTop = position >= 7 && position <= 9 ? 200 - h - 10
                                    : position == 4 || position == 5 ? (200 - h) / 2 + 10
                                    : position == 6                  ? (200 - h) / 2 - 10
                                                                     : 10;
        EXPECT_EQ(box->Left, expectedLeft) << position;
        EXPECT_EQ(box->Top, expectedTop) << position;
    }
}

TEST(WatermarkTest, BottomRightEndsTenPixelsFromTheEdges) {
    TRandomSequence random;
    TQxDIB dib;
    Fill(dib, 300, 200, kGrey);
    DrawWatermark(dib, BoxedText(9, 10, 10), random);
    const auto box = ChangedRegion(dib, kGrey);
    ASSERT_TRUE(box.has_value());
    // 290 and 190 are 10 pixels from the 300 x 200 edges, the offsets given to BoxedText.
    EXPECT_EQ(box->Right, 290);
    EXPECT_EQ(box->Bottom, 190);
}

TEST(WatermarkTest, OutOfRangeValuesAreHeldToTheirRanges) {
    TRandomSequence random;
    TQXFont font = BoxedText(1, 0, 0);
    font.Transparent = 1;
    font.Color = RGB(255, 255, 255);
    font.Alpha = 1000;
    font.Path = 1;
    font.PathSize = 100000;
    font.PathAlpha = -5;
    font.Shadow = 1;
    font.ShadowOffsetX = 1000;
    font.ShadowOffsetY = -1000;
    font.ShadowBlur = 99;
    font.ShadowAlpha = 500;
    TQxDIB dib;
    Fill(dib, 120, 90, kGrey);
    DrawWatermark(dib, font, random);
    // The held values are read back from the font the DIB received: Alpha and ShadowAlpha at most
    // 100, PathAlpha at least 0, PathSize at most 50, shadow offsets within plus or minus 50, and
    // blur at most 10.
    const TCnFont& cn = dib.GetFont();
    EXPECT_EQ(cn.Alpha, 100);
    EXPECT_EQ(cn.PathAlpha, 0);
    EXPECT_EQ(cn.PathSize, 50);
    EXPECT_EQ(cn.Shadow.OffsetX, 50);
    EXPECT_EQ(cn.Shadow.OffsetY, -50);
    EXPECT_EQ(cn.Shadow.Blur, 10);
    EXPECT_EQ(cn.Shadow.Alpha, 100);
    // Even with these extreme values, something is still drawn.
    EXPECT_TRUE(ChangedRegion(dib, kGrey).has_value());
}

TEST(WatermarkTest, ThePreviewScalesThePixelHeightAndTheOffsets) {
    TRandomSequence random;
    TQXFont large = BoxedText(1, 20, 40);
    large.Size = 30;  // 40 pixels
    TQxDIB scaled;
    Fill(scaled, 300, 200, kGrey);
    DrawWatermarkScaled(scaled, large, 0.5, random);
    // 30 points are 40 pixels, so at scale 0.5 the font gets a pixel height of 20.
    EXPECT_EQ(scaled.GetFont().Height, 20);
    TQXFont half = BoxedText(1, 10, 20);
    half.Size = 15;  // 20 pixels
    TQxDIB full;
    Fill(full, 300, 200, kGrey);
    DrawWatermark(full, half, random);
    // Half the size with half the offsets, drawn at full scale, covers the same region as the
    // scaled preview.
    EXPECT_EQ(ChangedRegion(scaled, kGrey), ChangedRegion(full, kGrey));
    // Unscaled drawing leaves the pixel height at 0.
    EXPECT_EQ(full.GetFont().Height, 0);

    // 10 points are 13 pixels; half of them rounds to 6 (a scaled point size would give 7).
    TQXFont small = BoxedText(1, 0, 0);
    small.Size = 10;
    DrawWatermarkScaled(scaled, small, 0.5, random);
    EXPECT_EQ(scaled.GetFont().Height, 6);
    DrawWatermarkScaled(scaled, small, 0.01, random);
    // 13 x 0.01 rounds below one pixel, and the height is held at 1.
    EXPECT_EQ(scaled.GetFont().Height, 1);
}

TEST(AnchorTest, MiddleAnchorsMoveTextAndPicturesOppositeWays) {
    // Anchor 4: positive offsets move text down (larger top) but a picture up (larger memory row).
    EXPECT_EQ(AnchorTop(4, 100, 20, 5), 45);
    EXPECT_EQ(AnchorMemoryRow(4, 100, 20, 5), 45);
    EXPECT_EQ(AnchorTop(6, 100, 20, 5), 35);
    EXPECT_EQ(AnchorMemoryRow(6, 100, 20, 5), 35);
    // Memory rows count from the bottom, so the top anchor 1 gives 100 - 20 - 5 = 75 and the
    // bottom anchor 9 gives 5.
    EXPECT_EQ(AnchorMemoryRow(1, 100, 20, 5), 75);
    EXPECT_EQ(AnchorMemoryRow(9, 100, 20, 5), 5);
    // An anchor outside 1 to 9 is placed like anchor 1.
    EXPECT_EQ(AnchorMemoryRow(-3, 100, 20, 5), 75);
    TRandomSequence random;
    for (int i = 0; i < 50; ++i) {
        // A place must leave room for the item: in [0, 80) for 20 in 100.
        const int32_t place = RandomPlace(100, 20, random);
        EXPECT_GE(place, 0);
        EXPECT_LT(place, 80);
        // When the item is larger than the space, the place still stays below that space's size.
        EXPECT_EQ(RandomPlace(10, 20, random) < 10, true);
    }
}

}  // namespace
}  // namespace vantrel
