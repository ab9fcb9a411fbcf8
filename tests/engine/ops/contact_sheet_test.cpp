/*
 * Checks MakeContactSheet on solid red 24-bit pictures: the sheet size, where the tiles land,
 * preview scaling, and the fallback when a background picture fails to load. Each test calls it
 * with tile size, column and row counts, spacing, flags, a background colour, a background file
 * name and a scale, then reads back the sheet. The background test swaps the overlay picture
 * loader through a scoped value, so only one named file loads.
 */
#include "engine/ops/contact_sheet.h"

#include <gtest/gtest.h>

#include "dib_fixtures.h"
#include "engine/ops/overlay_picture_loader.h"
#include "support/scoped_value.h"

namespace vantrel {
namespace {

using fixtures::Fill;
using fixtures::kRedPixel;
using fixtures::PixelAt;
using fixtures::PixelAtTopDown;

TEST(ContactSheetTest, SheetSizeFollowsTilesSpacingAndCounts) {
    const struct {
        int32_t imageWidth, imageRows, columns, rows, spacing;
        bool useTileSize;
        int32_t width, height;
    } cases[] = {
        {100, 80, 3, 2, 10, false, 340, 190},
        {100, 80, 0, -4, 10, false, 120, 100},    // counts below 1 as 1
        {100, 80, 2, 2, -10, false, 200, 160},    // negative spacing as 0
        {100, 80, 2, 1, 0, true, 60, 40},         // tiles of 30 x 40
        {840, 420, 1, 1, 0, false, 420, 210},     // fitted into 420 x 420
        {1000, 752, 2, 1, 10, false, 870, 335},   // a tile of 420 x 315.84, truncated
    };
    // First case: 3 x 100 + 4 x 10 = 340 and 2 x 80 + 3 x 10 = 190, so spacing also forms the
    // outer margins. The last case scales 1000 x 752 to 420 wide, giving 315.84 rows truncated to
    // 315, so 2 x 420 + 30 = 870 and 315 + 20 = 335.
    for (const auto& c : cases) {
        TQxDIB dib;
        Fill(dib, c.imageWidth, c.imageRows, kRedPixel);
        // The 30 x 40 tile size counts only when useTileSize is set; the other cases keep the
        // picture's own tile size.
        MakeContactSheet(dib, 30, 40, c.columns, c.rows, c.spacing, c.spacing, c.useTileSize, true,
                         RGB(255, 255, 255), "", 1);
        EXPECT_EQ(dib.Width(), c.width);
        EXPECT_EQ(dib.Rows, c.height);
        EXPECT_EQ(dib.BitCount(), 24);
    }
}

TEST(ContactSheetTest, APreviewFitsTheSheetIntoThePreviewBoxTruncating) {
    TQxDIB dib;
    Fill(dib, 1000, 752, kRedPixel);
    // Tiles of 420 x 315 and spacing 5 give a sheet of 855 x 325; 325 x 220 / 855 = 83.6.
    MakeContactSheet(dib, 0, 0, 2, 1, 10, 10, false, true, RGB(255, 255, 255), "", 0.5);
    // The width meets the 220 preview box exactly, while 83.6 rows is truncated to 83, not rounded
    // to 84.
    EXPECT_EQ(dib.Width(), 220);
    EXPECT_EQ(dib.Rows, 83);
}

TEST(ContactSheetTest, TilesSitBetweenMarginsOfTheBackground) {
    TQxDIB dib;
    Fill(dib, 100, 80, kRedPixel);
    MakeContactSheet(dib, 0, 0, 3, 2, 10, 10, false, true, RGB(255, 255, 255), "", 1);
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 2; ++j) {
            // Tile (i, j) spans top-down x 10 + 110i to 109 + 110i and y 10 + 90j to 89 + 90j.
            // Column 9 + 110i is the spacing just left of it, and it shows the white background.
            EXPECT_EQ(PixelAtTopDown(dib, 10 + 110 * i, 10 + 90 * j), kRedPixel);
            EXPECT_EQ(PixelAtTopDown(dib, 109 + 110 * i, 89 + 90 * j), kRedPixel);
            EXPECT_EQ(PixelAtTopDown(dib, 9 + 110 * i, 10 + 90 * j), 0xFFFFFFu);
        }
    }
}

TEST(ContactSheetTest, ABackgroundPictureThatDoesNotLoadGivesTheColour) {
    // The substitute loader fails every name except green.bmp, which it fills 5 x 5 green.
    const testing::ScopedValue<TOverlayPictureLoader> greenOnly(
        OverlayPictureLoader(), [](const std::string& name, TQxDIB& dib, bool) {
            if (name != "green.bmp") return false;
            Fill(dib, 5, 5, 0x00FF00);
            return true;
        });
    for (const char* file : {"green.bmp", "missing.bmp"}) {
        TQxDIB dib;
        Fill(dib, 10, 10, kRedPixel);
        MakeContactSheet(dib, 0, 0, 1, 1, 4, 4, false, false, RGB(0, 0, 255), file, 1);
        // The top-left pixel lies in the 4-pixel margin. It shows the loaded green picture, or the
        // blue colour when the load fails.
        EXPECT_EQ(PixelAtTopDown(dib, 0, 0), std::string(file) == "green.bmp" ? 0x00FF00u : 0x0000FFu) << file;
    }
}

}  // namespace
}  // namespace vantrel
