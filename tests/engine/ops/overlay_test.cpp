/*
 * Checks picture overlay, overlay masks, rectangles and feathering on 24-bit fixture pictures. The
 * FakeLoader fixture swaps the overlay picture loader, for each test, for a lambda that serves
 * named in-memory pictures and records the names it was asked to report. So OverlayImageFile and
 * ApplyOverlayMask never read files. Results are measured either by ChangedRegion against the grey
 * fill or by single pixels read top-down.
 */
#include "engine/ops/overlay_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "../text/changed_region.h"
#include "dib_fixtures.h"
#include "engine/ops/feather_image.h"
#include "engine/ops/overlay_picture_loader.h"
#include "engine/ops/rect_overlay.h"
#include "support/scoped_value.h"

namespace vantrel {
namespace {

using fixtures::ChangedRegion;
using fixtures::Fill;
using fixtures::kGrey;
using fixtures::PixelAt;
using fixtures::PixelAtTopDown;

// Serves "white", "black" (24-bit, 8 x 6) and "alpha" (32-bit, half-transparent red) pictures;
// every other name fails. Records the names it failed to report.
class FakeLoader : public ::testing::Test {
protected:
    // Names of failed loads made with the report flag set, in call order.
    std::vector<std::string> reported;

private:
    // Declared after `reported`, so the lambda that captures `this` always has a constructed
    // vector to push into.
    const testing::ScopedValue<TOverlayPictureLoader> loader_{
        OverlayPictureLoader(), [this](const std::string& name, TQxDIB& dib, bool report) {
            if (name == "white" || name == "black") {
                Fill(dib, 8, 6, name == "white" ? 0xFFFFFF : 0x000000);
                return true;
            }
            if (name == "alpha") {
                dib.SetSize(8, 6, 32);
                // Each 32-bit pixel is red 0xFF with alpha byte 0x80, about half opacity.
                for (int32_t row = 0; row < 6; ++row) std::fill_n(dib.Pixels32(row), 8, 0x80FF0000u);
                return true;
            }
            if (report) reported.push_back(name);
            return false;
        }};
};

TEST_F(FakeLoader, OverlayAtBottomRightEndsAtItsOffsets) {
    TRandomSequence random;
    TQxDIB dib;
    Fill(dib, 50, 40, kGrey);
    OverlayImageFile(dib, 9, 10, 10, 100, "white", false, false, false, false, 0, 0, false, random);
    // Anchor 9 with offsets 10 and 10 puts the 8 x 6 picture at 50 - 10 - 8 = 32 to 40 across and
    // 40 - 10 - 6 = 24 to 30 down.
    EXPECT_EQ(ChangedRegion(dib, kGrey), (TRect{32, 24, 40, 30}));
    Fill(dib, 50, 40, kGrey);
    // Anchor 4 with a positive offset moves a picture up.
    OverlayImageFile(dib, 4, 0, 5, 100, "white", false, false, false, false, 0, 0, false, random);
    // Centred vertically, the picture would start at (40 - 6) / 2 = 17. An offset of 5 moves it up
    // to rows 12..18, at the left edge.
    EXPECT_EQ(ChangedRegion(dib, kGrey), (TRect{0, 12, 8, 18}));
}

TEST_F(FakeLoader, MissingOrBrokenFilesLeaveThePictureAndAreReported) {
    TRandomSequence random;
    TQxDIB dib, before;
    Fill(dib, 50, 40, kGrey);
    before.MakeCopy(dib, true);
    OverlayImageFile(dib, 1, 0, 0, 100, "missing", false, false, false, false, 0, 0, false, random);
    ApplyOverlayMask(dib, "broken", RGB(255, 0, 0), false);
    EXPECT_TRUE(fixtures::SamePixels(dib, before));
    // The order of the names shows the overlay call reports before the mask call.
    EXPECT_EQ(reported, (std::vector<std::string>{"missing", "broken"}));
}

TEST_F(FakeLoader, AlphaPicturesBlendByAlphaOnlyWhenAsked) {
    TRandomSequence random;
    TQxDIB dib;
    Fill(dib, 8, 6, 0x000000);
    OverlayImageFile(dib, 1, 0, 0, 100, "alpha", false, false, false, true, 0, 0, false, random);
    const PixelColor byAlpha = PixelAtTopDown(dib, 3, 3);
    // Blending by alpha over black leaves red near half, around 0x80.
    EXPECT_GT(byAlpha >> 16, 0x70u);
    EXPECT_LT(byAlpha >> 16, 0x90u);
    Fill(dib, 8, 6, 0x000000);
    OverlayImageFile(dib, 1, 0, 0, 100, "alpha", false, false, false, false, 0, 0, false, random);
    // With the alpha flag off, the same pixels are laid on as opaque red.
    EXPECT_GE(PixelAtTopDown(dib, 3, 3) >> 16, 0xF0u);  // as 24 bits at full opacity
}

TEST_F(FakeLoader, OverlayMaskKeepsWhiteAndGivesColourThroughBlack) {
    const struct {
        const char* mask;
        bool invert;
        bool keeps;
    } cases[] = {{"white", false, true}, {"white", true, false}, {"black", false, false}, {"black", true, true}};
    for (const auto& c : cases) {
        TQxDIB dib;
        Fill(dib, 30, 20, kGrey);
        ApplyOverlayMask(dib, c.mask, RGB(255, 0, 0), c.invert);
        // An inverted mask swaps the roles of white and black.
        EXPECT_EQ(PixelAtTopDown(dib, 15, 10), c.keeps ? kGrey : 0xFF0000u) << c.mask << c.invert;
    }
}

TEST(RectangleTest, BlendsInsideOrOutsideAndNothingWhenOffThePicture) {
    const struct {
        int32_t offsetX, opacity;
        bool outside;
        PixelColor inside, around;
    } cases[] = {
        {0, 100, false, 0x000000, kGrey},
        {0, 0, false, kGrey, kGrey},
        {0, 100, true, kGrey, 0x000000},
        {0, 50, false, 0x404040, kGrey},
        {500, 100, true, kGrey, kGrey},  // off the picture: nothing, also outside
    };
    for (const auto& c : cases) {
        TQxDIB dib;
        Fill(dib, 40, 30, kGrey);
        // Each call draws a black 10 x 5 rectangle at the offset, blended at the case's opacity,
        // with the outside flag choosing which side is painted.
        AddRectangle(dib, 1, c.offsetX, 0, 10, 5, c.opacity, RGB(0, 0, 0), c.outside, 1);
        // At opacity 50, grey 0x80 over black gives 0x40. For the off-picture case, column 0 is
        // checked, since the offset lies past the 40-pixel width.
        EXPECT_EQ(PixelAtTopDown(dib, c.offsetX > 40 ? 0 : c.offsetX, 0), c.inside) << c.opacity << c.outside;
        EXPECT_EQ(PixelAtTopDown(dib, 39, 29), c.around) << c.opacity << c.outside;
    }
}

TEST(FeatherTest, FadesIntoTheBackgroundOutsideTheRegion) {
    for (int32_t feather : {50, 0}) {
        TQxDIB dib;
        Fill(dib, 100, 80, 0x000000);
        FeatherImage(dib, 5, 0, 0, 50, 50, feather, true, "", RGB(255, 255, 255), -1);
        // The blur passes carry a trace of the edge inward; the region's centre stays near black.
        EXPECT_LE(PixelAtTopDown(dib, 50, 40) & 0xFF, 2u) << feather;
        // Both feather widths must leave the far corner fully white, the background colour.
        EXPECT_EQ(PixelAtTopDown(dib, 0, 0), 0xFFFFFFu) << feather;    // far corner
    }
}

TEST(FeatherTest, RegionPercentagesAreHeldToZeroToHundred) {
    // A negative percentage would give a negative ring count and wipe the picture.
    const struct {
        int32_t asked, held;
    } cases[] = {{-40, 0}, {150, 100}, {-100000, 0}};
    for (const auto& c : cases) {
        TQxDIB asked, held;
        fixtures::Paint(asked, 60, 40, fixtures::Position);
        fixtures::Paint(held, 60, 40, fixtures::Position);
        FeatherImage(asked, 5, 0, 0, c.asked, c.asked, 30, true, "", RGB(255, 255, 255), -1);
        FeatherImage(held, 5, 0, 0, c.held, c.held, 30, true, "", RGB(255, 255, 255), -1);
        // Out-of-range percentages must give exactly the picture produced with the clamped value.
        EXPECT_TRUE(fixtures::SamePixels(asked, held)) << c.asked;
    }
}

}  // namespace
}  // namespace vantrel
