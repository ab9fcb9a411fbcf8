/*
 * Checks two reduced-size preview forms: OverlayBitmap, whose offsets are multiplied by its last
 * numeric argument while the picture keeps its own size, and DropShadowPreview, which shadows a
 * picture and then fits the result into a preview box. Each test fills fresh grey or white TQxDIBs
 * through the fixtures and then reads single pixels or the resulting size.
 */
#include <gtest/gtest.h>

#include "dib_fixtures.h"
#include "engine/ops/overlay_image.h"
#include "engine/ops/shadow.h"

namespace vantrel {
namespace {

using fixtures::Fill;
using fixtures::kGrey;
using fixtures::PixelAt;

constexpr PixelColor kWhite = 0xFFFFFF;

TEST(OverlayBitmapTest, ScalesTheOffsetsButNotThePicture) {
    TRandomSequence random;
    TQxDIB picture;
    Fill(picture, 4, 3, kWhite);
    TQxDIB dib;
    Fill(dib, 50, 40, kGrey);
    // Anchor 9 (bottom right) with offsets 20 x 0.5 = 10: the picture ends 10 pixels from the
    // right edge and from the bottom (memory rows 10 to 12).
    OverlayBitmap(dib, 9, 20, 20, 100, picture, false, false, false, 0, 0, false, 0.5, random);
    EXPECT_NE(PixelAt(dib, 10, 39), kGrey);
    EXPECT_NE(PixelAt(dib, 12, 36), kGrey);
    // Row 9, column 40 and row 13 each lie one step outside the picture's memory rows 10 to 12 and
    // columns 36 to 39, so they keep the grey fill.
    EXPECT_EQ(PixelAt(dib, 9, 39), kGrey);
    EXPECT_EQ(PixelAt(dib, 10, 40), kGrey);
    EXPECT_EQ(PixelAt(dib, 13, 36), kGrey);
}

TEST(OverlayBitmapTest, AnEmptyPictureOrHugeOffsetsChangeNothingHarmful) {
    TRandomSequence random;
    TQxDIB dib, empty, picture;
    Fill(dib, 10, 10, kGrey);
    // An empty picture must leave the target as it was.
    OverlayBitmap(dib, 5, 0, 0, 100, empty, false, false, false, 0, 0, false, 1, random);
    EXPECT_EQ(PixelAt(dib, 5, 5), kGrey);
    Fill(picture, 2, 2, kWhite);
    // Offsets of two billion scaled by a million are far beyond int32 range. The test only
    // requires the call to return and the centre pixel to stay grey.
    OverlayBitmap(dib, 1, 2'000'000'000, -2'000'000'000, 100, picture, false, false, false, 0, 0, false, 1e6, random);
    EXPECT_EQ(PixelAt(dib, 5, 5), kGrey);
}

TEST(DropShadowPreviewTest, ShadowsThenReducesIntoThePreviewBox) {
    TQxDIB small, large;
    Fill(small, 40, 30, kWhite);
    DropShadowPreview(small, 4, 10, 10, 3, 0, kGrey);
    // The 10-pixel offset and a margin of 15, five times the blur of 3, are added to each side's
    // size. At 65 by 55 nothing is reduced.
    EXPECT_EQ(small.Width(), 40 + 10 + 15);
    EXPECT_EQ(small.Rows, 30 + 10 + 15);
    Fill(large, 400, 200, kWhite);
    DropShadowPreview(large, 4, 10, 10, 20, 0, kGrey);  // blur held to 9: a margin of 45
    EXPECT_EQ(large.Width(), 220);
    // The height follows the width's reduction to 220: 255 x 220 / 455 is 123 in integer division.
    EXPECT_EQ(large.Rows, (200 + 10 + 45) * 220 / (400 + 10 + 45));
}

}  // namespace
}  // namespace vantrel
