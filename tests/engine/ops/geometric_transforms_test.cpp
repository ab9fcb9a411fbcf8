#include "engine/ops/geometric_transforms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ops/dib_fixtures.h"

namespace vantrel {
namespace {

using fixtures::PixelAt;
using fixtures::Position;

TEST(GeometricTransforms, FlipsMirrorEveryPixelAtEveryDepth) {
    TQxDIB bits;
    bits.SetSize(10, 1, 1);
    bits.SetPixelIndex(0, 0, 1);
    bits.SetPixelIndex(0, 3, 1);
    FlipHorizontal(bits);
    for (int col = 0; col < 10; ++col) EXPECT_EQ(bits.GetPixelIndex(0, col), col == 9 || col == 6 ? 1 : 0) << col;

    TQxDIB nibbles;
    nibbles.SetSize(3, 1, 4);
    for (int col = 0; col < 3; ++col) nibbles.SetPixelIndex(0, col, static_cast<uint8_t>(col + 1));
    FlipHorizontal(nibbles);
    EXPECT_EQ(nibbles.GetPixelIndex(0, 0), 3);
    EXPECT_EQ(nibbles.GetPixelIndex(0, 2), 1);

    TQxDIB dib;
    fixtures::Paint(dib, 3, 3, Position);
    FlipHorizontal(dib);
    FlipVertical(dib);
    EXPECT_EQ(PixelAt(dib, 0, 0), Position(2, 2));
    EXPECT_EQ(PixelAt(dib, 1, 1), Position(1, 1));  // the middle stays
    EXPECT_EQ(PixelAt(dib, 2, 0), Position(0, 2));
}

TEST(GeometricTransforms, RotationByQuarterTurnsLosesNoPixel) {
    TQxDIB dib;
    fixtures::Paint(dib, 4, 2, Position);
    RotateImage(dib, 0, 90);
    ASSERT_EQ(dib.Width(), 2);
    ASSERT_EQ(dib.Rows, 4);
    // Clockwise on screen, memory row 0 being the bottom: the bottom right goes to the bottom left.
    EXPECT_EQ(PixelAt(dib, 0, 0), Position(0, 3));
    EXPECT_EQ(PixelAt(dib, 3, 0), Position(0, 0));
    EXPECT_EQ(PixelAt(dib, 3, 1), Position(1, 0));
    EXPECT_EQ(PixelAt(dib, 0, 1), Position(1, 3));
    RotateImage(dib, 0, -90);
    TQxDIB original;
    fixtures::Paint(original, 4, 2, Position);
    EXPECT_TRUE(fixtures::SamePixels(dib, original));
    RotateImage(dib, 0, 0);
    EXPECT_TRUE(fixtures::SamePixels(dib, original));
    RotateImage(dib, 0, 360);
    EXPECT_TRUE(fixtures::SamePixels(dib, original));

    // Odd sizes too: the top-right pixel on screen comes from the right corner, and further
    // turns give the picture back.
    struct Turn {
        double angle;
        PixelColor topRight;
        int turnsBack;
    };
    for (const Turn& turn : {Turn{90, Position(1, 0), 3}, Turn{-90, Position(0, 4), 3}, Turn{270, Position(0, 4), 3},
                             Turn{180, Position(0, 0), 1}, Turn{-180, Position(0, 0), 1}}) {
        TQxDIB odd, oddOriginal;
        fixtures::Paint(oddOriginal, 5, 2, Position);
        fixtures::Paint(odd, 5, 2, Position);
        RotateImage(odd, RGB(9, 9, 9), turn.angle);
        EXPECT_EQ(PixelAt(odd, odd.Rows - 1, odd.Width() - 1), turn.topRight) << turn.angle;
        for (int k = 0; k < turn.turnsBack; ++k) RotateImage(odd, 0, turn.angle);
        EXPECT_TRUE(fixtures::SamePixels(odd, oddOriginal)) << turn.angle;
    }
}

TEST(GeometricTransforms, RotationByOtherAnglesGrowsTheCanvas) {
    TQxDIB dib;
    fixtures::Fill(dib, 20, 10, 0x00FF00);
    RotateImage(dib, RGB(255, 0, 0), 45);
    const int expected = static_cast<int>(std::nearbyint(0.70710678 * 30 + 0.4));
    EXPECT_EQ(dib.Width(), expected);
    EXPECT_EQ(dib.Rows, expected);
    EXPECT_EQ(PixelAt(dib, 0, 0), 0xFF0000u);  // a corner shows the background
    EXPECT_EQ(PixelAt(dib, expected / 2, expected / 2), 0x00FF00u);
}

TEST(GeometricTransforms, SampledRotationOfWidePicturesDoesNotOverflow) {
    // 33000 columns: the 16.16 source positions pass 2^31.
    TQxDIB dib, original;
    const auto colour = [](int32_t row, int32_t col) { return static_cast<PixelColor>(col * 3 + row); };
    fixtures::Paint(dib, 33000, 2, colour);
    fixtures::Paint(original, 33000, 2, colour);
    RotateImage(dib, 0, 0);
    EXPECT_TRUE(fixtures::SamePixels(dib, original));
}

TEST(GeometricTransforms, ShiftRollsWithWrapAround) {
    TQxDIB dib;
    fixtures::Paint(dib, 4, 3, Position);
    ShiftImage(dib, 50, 0);
    EXPECT_EQ(PixelAt(dib, 0, 0), Position(0, 2));
    EXPECT_EQ(PixelAt(dib, 0, 3), Position(0, 1));
    ShiftImage(dib, -50, 100);  // back, and a full turn vertically
    TQxDIB original;
    fixtures::Paint(original, 4, 3, Position);
    EXPECT_TRUE(fixtures::SamePixels(dib, original));
    ShiftImage(dib, 0, 34);  // round(1.02) = 1 row: memory row i takes row i + 1
    EXPECT_EQ(PixelAt(dib, 0, 0), Position(1, 0));
    EXPECT_EQ(PixelAt(dib, 2, 0), Position(0, 0));
    ShiftImage(dib, INT32_MAX, INT32_MIN);  // no overflow
}

TEST(GeometricTransforms, CropKeepsTwoPixelsNeverGrowsAndTakesOnlySourcePixels) {
    struct Case {
        int32_t width, rows, top, left, right, bottom;
        int32_t newWidth, newRows;
        int32_t firstRow, firstCol;  // source position of the result's top-left pixel (memory rows)
    };
    const Case cases[] = {
        {10, 8, 1, 2, 3, 4, 5, 3, 6, 2},       // top-left of the result is top-down row 1, column 2
        {10, 8, 50, 50, 50, 50, 2, 2, 1, 8},   // margins larger than the picture
        {10, 8, 0, 20, 0, 0, 2, 8, 7, 8},      // one margin too large: the kept pixels are the last ones
        {10, 8, -5, -5, -5, -5, 10, 8, 7, 0},  // negative margins never enlarge
        {1, 1, 3, 3, 3, 3, 1, 1, 0, 0},        // a one-pixel picture stays one pixel
    };
    for (const Case& c : cases) {
        TQxDIB dib;
        fixtures::Paint(dib, c.width, c.rows, Position);
        CropImage(dib, c.top, c.left, c.right, c.bottom);
        EXPECT_EQ(dib.Width(), c.newWidth) << c.left;
        EXPECT_EQ(dib.Rows, c.newRows) << c.top;
        EXPECT_EQ(PixelAt(dib, dib.Rows - 1, 0), Position(c.firstRow, c.firstCol)) << c.left;
        EXPECT_EQ(PixelAt(dib, 0, dib.Width() - 1), Position(c.firstRow - c.newRows + 1, c.firstCol + c.newWidth - 1));
    }
}

TEST(GeometricTransforms, AutoTrimRemovesAFrameExactly) {
    TQxDIB dib;
    fixtures::Paint(dib, 9, 7, [](int32_t row, int32_t col) {
        const bool inside = row >= 1 && row < 5 && col >= 2 && col < 6;  // frame: 2 rows top, 1 bottom, 2 left, 3 right
        return inside ? Position(row, col) : 0xFFFFFFu;
    });
    AutoTrim(dib);
    ASSERT_EQ(dib.Width(), 4);
    ASSERT_EQ(dib.Rows, 4);
    EXPECT_EQ(PixelAt(dib, 0, 0), Position(1, 2));
    EXPECT_EQ(PixelAt(dib, 3, 3), Position(4, 5));

    fixtures::Fill(dib, 6, 5, 0x123456);
    AutoTrim(dib);
    EXPECT_EQ(dib.Width(), 2);
    EXPECT_EQ(dib.Rows, 2);
}

}  // namespace
}  // namespace vantrel
