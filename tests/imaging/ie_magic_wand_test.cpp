/*
 * Tests the magic wand on tiny red-and-white drawings. It selects connected or similar pixels into
 * 8-bit masks, grows a selection, starts outside the picture, and traces outlines as polygons. A
 * colour tolerance lets a nearly matching pixel join a region. Results are measured by counting
 * the pixels that the mask reports as inside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/proc/ie_magic_wand.h"

namespace vantrel {
namespace {

// Rows of '#' (red) and '.' (white) pixels.
std::unique_ptr<TIEBitmap> Drawing(const std::vector<std::string>& rows) {
    // The width comes from the first row and the height from the row count. Every character of
    // every row is written, so the rows need equal lengths.
    auto bitmap = std::make_unique<TIEBitmap>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), ie24RGB);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            bitmap->SetPixel24(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#' ? 0xFF0000 : 0xFFFFFF);
    return bitmap;
}

// Counts every mask position for which IsPointInside reports a selection.
int Selected(TIEMask& mask) {
    int count = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) count += mask.IsPointInside(x, y);
    return count;
}

TEST(IEMagicWand, ConnectedRegionsAndSimilarPixels) {
    auto picture = Drawing({"##..#", "#.#.#", "###..", "....#"});
    TIEMask connected, similar, grown, outside;
    // Every mask matches the 5×4 picture at 8 bits per pixel.
    for (TIEMask* mask : {&connected, &similar, &grown, &outside}) mask->AllocateBits(5, 4, 8);
    // From (0,0) with tolerance 0, only the seven red pixels of the upper-left shape are reached.
    // The red pixels at (4,0), (4,1) and (4,3) touch none of them.
    IEMagicWandToMask(*picture, 0, 0, false, 0, connected, 255);
    EXPECT_EQ(Selected(connected), 7);  // the diagonal (3, 1) and the right column are apart
    EXPECT_FALSE(connected.IsPointInside(4, 0));
    // Similar selection ignores connectivity, so every red pixel counts: 3 + 3 + 3 + 1 = 10.
    IESelectSimilarToMask(*picture, 0, 0, 0, similar, 255);
    EXPECT_EQ(Selected(similar), 10);
    // The true flag grows the lone red pixel at (4,3) by one pixel in each direction. The
    // resulting 3×3 block is clipped to the 2×2 corner that lies inside the picture.
    IEMagicWandToMask(*picture, 4, 3, true, 0, grown, 255);
    EXPECT_EQ(Selected(grown), 4);  // 3 × 3 clipped at the corner
    // x = 5 is one column past the right edge, so nothing is selected. A negative start likewise
    // yields an empty polygon.
    IEMagicWandToMask(*picture, 5, 0, false, 0, outside, 255);
    EXPECT_EQ(Selected(outside), 0);
    EXPECT_TRUE(IEMagicWandPolygon(*picture, -1, 0, false, 0).empty());

    // Within the tolerance a slightly different colour joins the region.
    picture->SetPixel24(3, 1, 0xF00000);
    TIEMask tolerant;
    tolerant.AllocateBits(5, 4, 8);
    // Red 240 against 255 differs by 15, which is within the tolerance, so (3,1) joins the region
    // that starts at (4,0) through its red neighbour (4,1).
    IEMagicWandToMask(*picture, 4, 0, false, 15, tolerant, 255);
    EXPECT_TRUE(tolerant.IsPointInside(3, 1));
}

TEST(IEMagicWand, OutlineOfARectangleAndOfOnePixel) {
    auto picture = Drawing({".....", ".###.", ".###.", "....."});
    // The start point lies inside the 3×2 red block at columns 1..3 and rows 1..2.
    const std::vector<TPoint> outline = IEMagicWandPolygon(*picture, 2, 1, false, 0);
    ASSERT_GE(outline.size(), 4u);
    int minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (const TPoint& p : outline) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // The outline runs along the pixel borders: columns 1..3 and rows 1..2 lie within.
    EXPECT_EQ(minX, 1);
    // The right and bottom edges are one past the last red column and row, at 4 and 3.
    EXPECT_EQ(maxX, 4);
    EXPECT_EQ(minY, 1);
    EXPECT_EQ(maxY, 3);

    auto dot = Drawing({"...", ".#.", "..."});
    // Even a single pixel yields at least four outline points.
    EXPECT_GE(IEMagicWandPolygon(*dot, 1, 1, false, 0).size(), 4u);
}

}  // namespace
}  // namespace vantrel
