/*
 * Tests the blending and copying operations of TQxDIB: the clipping arithmetic of ClipBlendRect,
 * BlendImage's opacity weight and transparent colour, DrawAlphaImage's per-pixel alpha with an
 * optional feather, and the feather ring geometry and painting. It also covers CopyRectFrom into
 * colour and palette targets and drawing through a device context. Filled builds solid bitmaps and
 * At reads a pixel back as a PixelColor, so every case is stated in hex colours. Rows given to At
 * are memory rows of a bottom-up bitmap, so the last row is the picture's top.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fast_dib.h"
#include "engine/feather_mask.h"
#include "platform/gdi/shapes.h"

namespace vantrel {
namespace {

// Fills every pixel, using the bitmap's own row count and the given width.
std::unique_ptr<TQxDIB> Filled(int width, int height, int bpp, PixelColor color) {
    auto dib = std::make_unique<TQxDIB>();
    dib->SetSize(width, height, bpp);
    for (int row = 0; row < dib->Rows; ++row) {
        for (int col = 0; col < width; ++col) dib->SetPixelColor(row, col, color);
    }
    return dib;
}

PixelColor At(const TQxDIB& dib, int row, int col) {
    TRGBTriple color;
    dib.GetPixelColor(row, col, color);
    return ToPixelColor(color);
}

TEST(ClipBlendRect, PlacesAndCutsTheSourceRectangle) {
    struct {
        int x, y;
        TRect source;
        bool overlaps;
        TBlendClip clip;  // Height, Width, SrcTop, SrcLeft, DstY, DstX
    } const cases[] = {
        {2, 1, {0, 0, 4, 3}, true, {3, 4, 0, 0, 1, 2}},
        {-5, 0, {0, 0, 8, 2}, true, {2, 3, 0, 5, 0, 0}},   // from the sixth column on
        {8, 8, {0, 0, 4, 4}, true, {2, 2, 0, 0, 8, 8}},    // cut by the destination
        {0, -3, {0, 0, 4, 3}, false, {}},
        {10, 0, {0, 0, 4, 3}, false, {}},
        {0, 0, {-2, -1, 4, 3}, true, {3, 4, 0, 0, 1, 2}},  // a source rectangle left of 0
        {-2147483647, 0, {0, 0, 4, 3}, false, {}},
    };
    // In the first case a 4 by 3 source at (2, 1) fits inside 10 by 10 whole. At x = -5 an 8-wide
    // source keeps 3 columns from SrcLeft 5, and at (8, 8) only 2 by 2 is left. A source rectangle
    // starting at (-2, -1) lands at DstX 2, DstY 1, and the x near the 32-bit minimum must give no
    // overlap.
    for (const auto& c : cases) {
        TBlendClip clip;
        ASSERT_EQ(ClipBlendRect(c.x, c.y, 10, 10, c.source, clip), c.overlaps) << c.x << "," << c.y;
        // The clip's contents are not checked when there is no overlap.
        if (!c.overlaps) continue;
        EXPECT_EQ(clip.Height, c.clip.Height);
        EXPECT_EQ(clip.Width, c.clip.Width);
        EXPECT_EQ(clip.SrcTop, c.clip.SrcTop);
        EXPECT_EQ(clip.SrcLeft, c.clip.SrcLeft);
        EXPECT_EQ(clip.DstY, c.clip.DstY);
        EXPECT_EQ(clip.DstX, c.clip.DstX);
    }
}

TEST(BlendImage, OpacityWeightsTheDifferenceRoundingDown) {
    struct {
        int opacity;
        PixelColor source, destination, result;
    } const cases[] = {
        {0, 0xFFFFFF, 0x000000, 0x000000},
        {100, 0xFFFFFF, 0x000000, 0xFEFEFE},  // weight 255 of 256
        {50, 0xFF00FF, 0x00FF00, 0x7F7F7F},   // weight 128: +127 up, -128 down
        {150, 0xFFFFFF, 0x000000, 0xFEFEFE},  // clamped to 100, not wrapped
        {-20, 0xFFFFFF, 0x000000, 0x000000},
    };
    // Each case blends a 2 by 2 source over a 2 by 2 destination; at weight 255, 0xFF * 255 / 256
    // = 254.004 rounds down to 0xFE.
    for (const auto& c : cases) {
        auto destination = Filled(2, 2, 24, c.destination);
        auto source = Filled(2, 2, 24, c.source);
        // Placed at (0, 0), with the transparent colour switched off.
        destination->BlendImage(*source, 0, 0, c.opacity, false, 0);
        EXPECT_EQ(At(*destination, 1, 1), c.result) << c.opacity;
    }
}

TEST(BlendImage, TransparentColourIsSkippedExactly) {
    auto destination = Filled(3, 1, 24, 0x000000);
    auto source = Filled(3, 1, 24, 0x102030);
    source->SetPixelColor(0, 1, 0x102031);
    // Pixels 0 and 2 match the transparent colour and are skipped, while pixel 1, one off in its
    // lowest byte, is blended.
    destination->BlendImage(*source, 0, 0, 100, true, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(At(*destination, 0, 0), 0u);
    EXPECT_NE(At(*destination, 0, 1), 0u);
}

TEST(BlendImage, NegativePlacementStartsInsideTheSource) {
    auto destination = Filled(4, 1, 24, 0);
    auto source = std::make_unique<TQxDIB>();
    source->SetSize(8, 1, 24);
    // Source column c holds grey 20c + 10, so column 5 is 110, and 110 * 255 / 256 rounds down to
    // 109, which is 0x6D.
    for (int col = 0; col < 8; ++col) source->SetPixelColor(0, col, 0x010101 * (col * 20 + 10));
    // Placed at x = -5, source columns 5 to 7 land on destination columns 0 to 2, and column 3
    // stays black.
    destination->BlendImage(*source, -5, 0, 100, false, 0);
    EXPECT_EQ(At(*destination, 0, 0), 0x6D6D6Du);  // column 5 (110) at weight 255
    EXPECT_EQ(At(*destination, 0, 3), 0u);         // past the source
}

TEST(BlendImage, OtherDepthsAreLeftAlone) {
    auto destination = Filled(2, 2, 32, 0x112233);
    auto source = Filled(2, 2, 24, 0xFFFFFF);
    // A 32-bit destination given a 24-bit source is left unchanged by all three calls, and none of
    // them throws.
    destination->BlendImage(*source, 0, 0, 100, false, 0);
    destination->DrawFeathered(*source, 0, 0, 100);
    destination->DrawAlphaImage(*source, 0, 0, false, 0);
    EXPECT_EQ(At(*destination, 0, 0), 0x112233u);
}

TEST(DrawAlphaImage, MixesByTheSourceAlpha) {
    auto destination = Filled(3, 1, 24, 0x000000);
    auto source = Filled(3, 1, 32, 0xFF8040);
    const uint8_t alphas[3] = {0, 255, 128};
    // The alpha is the fourth byte of each 32-bit source pixel.
    for (int col = 0; col < 3; ++col) source->Scanlines[0][4 * col + 3] = alphas[col];
    // For the third pixel, 0xFF, 0x80 and 0x40 times 128 div 255 give 0x80, 0x40 and 0x20.
    destination->DrawAlphaImage(*source, 0, 0, false, 0);
    EXPECT_EQ(At(*destination, 0, 0), 0x000000u);
    EXPECT_EQ(At(*destination, 0, 1), 0xFF8040u);
    EXPECT_EQ(At(*destination, 0, 2), 0x804020u);  // (128 x channel) div 255
}

TEST(FeatherMask, RingGeometry) {
    // At 50 the inner rectangle is half of each side and centred: 20 of 40 wide from 10, and 10 of
    // 20 tall from 5.
    const TFeatherRings rings = FeatherRings(40, 20, 50);
    EXPECT_EQ(rings.Inner, (TRect{10, 5, 30, 15}));
    EXPECT_EQ(rings.Count, 10);
    EXPECT_EQ(FeatherRings(40, 20, 100).Count, 1);
    EXPECT_EQ(FeatherRings(40, 20, 100).Inner, (TRect{0, 0, 40, 20}));
    EXPECT_EQ(FeatherRings(40, 20, 250).Inner, (TRect{0, 0, 40, 20}));  // clamped
    EXPECT_EQ(FeatherRings(5, 5, 0).Count, 1);
}

TEST(FeatherMask, PaintingEachPixelOnceEqualsPaintingEveryRing) {
    const int sizes[][3] = {{40, 20, 50}, {31, 17, 30}, {9, 30, 70}, {25, 25, 10}, {3, 2, 60},
                            {64, 48, 100}, {12, 12, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1] << " @" << size[2]);
        const TFeatherRings rings = FeatherRings(size[0], size[1], size[2]);
        TQxDIB fast;
        fast.SetSize(size[0], size[1], 24);
        // PaintFeatherRings paints each pixel once; the reference below paints every ring over a
        // black fill, and the two must match byte for byte.
        PaintFeatherRings(fast, rings);

        TQxDIB ringByRing;
        ringByRing.SetSize(size[0], size[1], 24);
        ringByRing.SetBrush(BS_SOLID, 0, 0);
        ringByRing.FillRect(TRect{0, 0, size[0], size[1]});
        for (int k = 1; k <= rings.Count; ++k) {
            // Ring k is drawn in grey 255 k / Count as MulDiv rounds it, so the last ring drawn,
            // index 0, is white.
            const auto grey = static_cast<uint8_t>(MulDiv(255, k, rings.Count));
            ringByRing.SetPen(PS_SOLID, 1, RGB(grey, grey, grey));
            ringByRing.SetBrush(BS_SOLID, 0, RGB(grey, grey, grey));
            DrawFeatherRing(ringByRing, rings.Inner, rings.Count - k, rings.Count);
        }
        // The whole image buffer is compared, row padding included.
        ASSERT_EQ(std::vector<uint8_t>(fast.Bits, fast.Bits + fast.Info.bmiHeader.biSizeImage),
                  std::vector<uint8_t>(ringByRing.Bits, ringByRing.Bits + ringByRing.Info.bmiHeader.biSizeImage));
    }
}

TEST(DrawFeathered, InnerRegionTakesTheSourceAndTheRimFades) {
    auto destination = Filled(40, 20, 24, 0x000000);
    auto source = Filled(40, 20, 24, 0xFFFFFF);
    destination->DrawFeathered(*source, 0, 0, 50);
    // The blur may take the odd step off the centre; the rim lies between centre and corner.
    const PixelColor centre = At(*destination, 10, 20) & 0xFF;
    // Column 5 lies outside the inner rectangle, which starts at column 10, so it falls in the
    // fading rim.
    const PixelColor rim = At(*destination, 10, 5) & 0xFF;
    const PixelColor corner = At(*destination, 0, 0) & 0xFF;
    EXPECT_GE(centre, 250u);
    EXPECT_LT(rim, centre);
    EXPECT_LT(corner, rim);

    auto untouched = Filled(8, 8, 24, 0x123456);
    // A feather of 0 leaves the destination unchanged.
    untouched->DrawFeathered(*source, 0, 0, 0);
    EXPECT_EQ(At(*untouched, 4, 4), 0x123456u);
}

TEST(DrawAlphaImage, FeatherCapsTheAlpha) {
    auto destination = Filled(40, 20, 24, 0x000000);
    auto source = Filled(40, 20, 32, 0xFFFFFF);
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 40; ++col) source->Scanlines[row][4 * col + 3] = 255;
    }
    // With the feather at 50, full source alpha still fades to under 20 at the corner, while the
    // centre stays near 255.
    destination->DrawAlphaImage(*source, 0, 0, true, 50);
    EXPECT_GE(At(*destination, 10, 20) & 0xFF, 250u);
    EXPECT_LT(At(*destination, 0, 0) & 0xFF, 20u);
}

TEST(CopyRectFrom, TopDownRectanglesClippingAndPaletteTargets) {
    auto source = std::make_unique<TQxDIB>();
    source->SetSize(3, 3, 24);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) source->SetPixelColor(row, col, 0x0A0A0A * (row * 3 + col + 1));
    }
    auto top = Filled(2, 2, 24, 0);
    top->CopyRectFrom(*source, 0, 0, 2, 2, 0, 0);
    // Row 1 of the 2-row target and row 2 of the 3-row source are both the top picture row, so the
    // copy starts at the picture's top-left.
    EXPECT_EQ(At(*top, 1, 0), At(*source, 2, 0));  // the picture's top rows
    EXPECT_EQ(At(*top, 0, 1), At(*source, 1, 1));

    auto clipped = Filled(3, 3, 24, 0);
    clipped->CopyRectFrom(*source, -1, -1, 9, 9, 0, 0);
    EXPECT_EQ(At(*clipped, 2, 0), At(*source, 1, 1));  // top-left takes source (1, 1) top-down
    // The bottom-right pixel has no source pixel mapped to it and stays black.
    EXPECT_EQ(At(*clipped, 0, 2), 0u);

    auto palette = std::make_unique<TQxDIB>();
    palette->SetSize(3, 3, 8);
    palette->Colors()[1] = RGBQUAD{0x50, 0x50, 0x50, 0};
    palette->Colors()[2] = RGBQUAD{0x0C, 0x0C, 0x0C, 0};
    // Palette targets take the nearest entry: 0x0A is 2 from entry 2's 0x0C, and 0x5A (9 x 0x0A)
    // is 10 from entry 1's 0x50.
    palette->CopyRectFrom(*source, 0, 0, 3, 3, 0, 0);
    EXPECT_EQ(palette->GetPixelIndex(0, 0), 2);  // 0x0A is nearest 0x0C
    EXPECT_EQ(palette->GetPixelIndex(2, 2), 1);  // 0x5A is nearest 0x50
}

TEST(Drawing, FillsAndCopiesThroughTheDeviceContext) {
    auto dib = Filled(4, 3, 24, 0);
    dib->SetBrush(BS_SOLID, 0, RGB(0xFF, 0, 0));
    // The rectangle is in top-down coordinates, so the picture's top row is filled.
    dib->FillRect(TRect{0, 0, 4, 1});
    EXPECT_EQ(At(*dib, 2, 3), 0xFF0000u);  // the top row is memory row 2
    EXPECT_EQ(At(*dib, 0, 0), 0u);

    auto target = Filled(6, 5, 24, 0);
    // Drawn at (1, 1) on a 5-row target, the red top row lands on picture row 1, which is memory
    // row 3, while memory row 4 stays black.
    dib->Draw(*target->DC, 1, 1);
    EXPECT_EQ(At(*target, 3, 1), 0xFF0000u);
    EXPECT_EQ(At(*target, 4, 1), 0u);

    auto plain = std::make_unique<TQxDIB>();
    // Without a DIB section, Draw must still reach the target: memory row 1, the top row, lands on
    // the target's top at memory row 4.
    plain->UseDIBSection = false;
    plain->SetSize(2, 2, 24);
    plain->SetPixelColor(1, 0, 0x00FF00);
    plain->Draw(*target->DC, 0, 0);
    EXPECT_EQ(At(*target, 4, 0), 0x00FF00u);
}

}  // namespace
}  // namespace vantrel
