/*
 * Tests TIEMask, a 1- or 8-bit selection plane with an inclusive bounding box (X1..X2, Y1..Y2) and
 * a Full flag. Writes widen the box, but it is recomputed only by SyncBoundingBox or reset by an
 * empty polygon fill. Full follows Fill and SetPixel and is rechecked by SyncFull. The tests also
 * cover even-odd polygon filling with exclusive right and bottom edges, translation that either
 * reduces or cuts the offset, resizing, blending bitmaps by mask weight, and drawing the mask onto
 * platform bitmaps.
 */
#include "imaging/model/ie_mask.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace vantrel {
namespace {

// Scans every position, so the cost is width × height calls to IsPointInside.
int SelectedCount(const TIEMask& mask) {
    int count = 0;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) count += mask.IsPointInside(x, y);
    }
    return count;
}

// Checks all four inclusive box corners at once.
void ExpectBox(const TIEMask& mask, int x1, int y1, int x2, int y2) {
    EXPECT_EQ(mask.X1, x1);
    EXPECT_EQ(mask.Y1, y1);
    EXPECT_EQ(mask.X2, x2);
    EXPECT_EQ(mask.Y2, y2);
}

// Returns the corners of a square. Because fill edges are exclusive, a side of n covers n × n
// pixels.
std::vector<TPoint> Square(int x, int y, int side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

TEST(IEMask, PixelsBoxAndFull) {
    TIEMask mask;
    EXPECT_TRUE(mask.IsEmpty());
    mask.AllocateBits(10, 10, 8);
    // The first pixel set in a fresh mask makes the box exactly that pixel.
    mask.SetPixel(3, 4, 200);
    ExpectBox(mask, 3, 4, 3, 4);
    EXPECT_EQ(mask.GetPixel(3, 4), 200);
    // x = 10 is one past the last column of a 10-wide mask, and reading it returns 0.
    EXPECT_EQ(mask.GetPixel(10, 0), 0);
    mask.SetPixel(3, 4, 0);
    ExpectBox(mask, 3, 4, 3, 4);  // clearing never shrinks the box
    // Recomputing the box finds no set pixel, so the mask now reports empty.
    mask.SyncBoundingBox();
    EXPECT_TRUE(mask.IsEmpty());
    mask.Fill(0);
    EXPECT_FALSE(mask.Full);
    // Fill(255) sets Full, and a single pixel lowered to 254 is enough to clear it.
    mask.Fill(255);
    EXPECT_TRUE(mask.Full);
    mask.SetPixel(0, 0, 254);
    EXPECT_FALSE(mask.Full);

    TIEMask bits;
    bits.AllocateBits(10, 3, 1);
    bits.Fill(0);
    EXPECT_TRUE(bits.Full);
    bits.Fill(255);
    bits.SyncFull();
    EXPECT_TRUE(bits.Full);
    bits.SetPixel(9, 2, 0);
    // At 1 bit, clearing the last pixel (9,2) makes SyncFull report the mask as not full.
    bits.SyncFull();
    EXPECT_FALSE(bits.Full);
}

TEST(IEMask, AllocationChecksDepthAndLimits) {
    TIEMask mask;
    mask.AllocateBits(4, 4, 8);
    // Depth 4 is rejected, and a 2^20 × 2^20 plane at 8 bits is refused as too large. Neither
    // failure disturbs the earlier 4×4 8-bit allocation.
    EXPECT_THROW(mask.AllocateBits(4, 4, 4), EInvalidArgument);
    EXPECT_THROW(mask.AllocateBits(1 << 20, 1 << 20, 8), EPictureTooLarge);
    EXPECT_EQ(mask.Width(), 4);
    EXPECT_EQ(mask.BitsPerPixel(), 8);
}

TEST(IEMask, PolygonsFillEvenOddWithExclusiveEdges) {
    TIEMask mask;
    mask.AllocateBits(20, 20, 8);
    // The square's edge at 10 is exclusive, so columns and rows 0..9 fill: 100 pixels with box
    // 0..9.
    mask.AddPolygons(255, Square(0, 0, 10));
    EXPECT_EQ(SelectedCount(mask), 100);
    EXPECT_TRUE(mask.IsPointInside(9, 9));
    EXPECT_FALSE(mask.IsPointInside(10, 9));
    ExpectBox(mask, 0, 0, 9, 9);

    TIEMask two;
    two.AllocateBits(20, 20, 1);
    std::vector<TPoint> points = Square(0, 0, 4);
    // A point whose X is kPolygonSeparator ends one polygon and starts the next. Both squares
    // fill, giving 4×4 + 5×5 pixels.
    points.push_back({kPolygonSeparator, 0});
    for (const TPoint& p : Square(10, 10, 5)) points.push_back(p);
    two.AddPolygons(1, points);
    EXPECT_EQ(SelectedCount(two), 16 + 25);

    const std::vector<TPoint> flat = {{0, 5}, {10, 5}, {15, 5}};
    // Three collinear points enclose no area. The call fills nothing but resets the box, so
    // IsEmpty turns true while the square's 100 pixels stay set.
    mask.AddPolygons(255, flat);
    EXPECT_TRUE(mask.IsEmpty());  // fills nothing: the box is reset
    EXPECT_EQ(SelectedCount(mask), 100);

    TIEMask triangle;
    triangle.AllocateBits(10, 10, 8);
    triangle.AddPolygons(128, std::vector<TPoint>{{0, 0}, {4, 4}, {0, 4}});
    // For the triangle (0,0), (4,4), (0,4), row y spans x = 0..y−1 because the diagonal edge is
    // exclusive, so rows 0..3 hold 0, 1, 2 and 3 pixels.
    EXPECT_EQ(SelectedCount(triangle), 0 + 1 + 2 + 3);  // rows 0..3, spans 0..x-1
    EXPECT_FALSE(triangle.Full);
}

TEST(IEMask, HostilePolygonsStayWithinThePlaneAndFinish) {
    TIEMask mask;
    mask.AllocateBits(8, 8, 8);
    const std::vector<TPoint> huge = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                                      {-2000000000, 2000000000}};
    // Corners near ±2·10^9 must be clipped to the 8×8 plane without overflowing, which fills all
    // 64 pixels.
    mask.AddPolygons(255, huge);
    EXPECT_EQ(SelectedCount(mask), 64);
    ExpectBox(mask, 0, 0, 7, 7);
    // An empty list and a list of separators alone must both return without filling anything.
    mask.AddPolygons(255, std::vector<TPoint>{});
    mask.AddPolygons(255, std::vector<TPoint>{{kPolygonSeparator, 0}, {kPolygonSeparator, 0}});
}

TEST(IEMask, TranslateReducesOrCuts) {
    TIEMask mask;
    mask.AllocateBits(10, 10, 8);
    mask.AddPolygons(255, Square(7, 0, 3));  // touches the right edge
    int dx = 5, dy = 0;
    // With false, the offset is cut down so no set pixel leaves the plane. The square already
    // touches the edge, so dx comes back as 0 and all 9 pixels stay.
    mask.Translate(dx, dy, false);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(SelectedCount(mask), 9);
    dx = -2;
    // A shift of −2 moves columns 7..9 to 5..7, and the box follows them.
    mask.Translate(dx, dy, false);
    EXPECT_TRUE(mask.IsPointInside(5, 0));
    EXPECT_FALSE(mask.IsPointInside(9, 0));
    ExpectBox(mask, 5, 0, 7, 2);

    TIEMask bits;
    bits.AllocateBits(10, 10, 1);
    bits.AddPolygons(1, Square(7, 0, 3));
    dx = 2;
    // With true, the offset is kept and pixels pushed past the edge are dropped: only column 7
    // lands inside, on column 9.
    bits.Translate(dx, dy, true);
    EXPECT_EQ(dx, 2);
    EXPECT_EQ(SelectedCount(bits), 3);  // only column 7 moved to 9
    EXPECT_TRUE(bits.IsPointInside(9, 2));
    // Extreme offsets must not overflow; they move every pixel out of the plane.
    dx = INT32_MIN;
    dy = INT32_MAX;
    bits.Translate(dx, dy, true);
    EXPECT_EQ(SelectedCount(bits), 0);
}

TEST(IEMask, ResizeKeepsTheTopLeftAndClipsTheBox) {
    TIEMask mask;
    mask.AllocateBits(10, 10, 1);
    mask.SetPixel(8, 1, 1);
    mask.SetPixel(1, 8, 1);
    // Shrinking keeps the top-left 5×5, so (8,1) and (1,8) are lost. The box 1..8 is clipped to
    // 1..4 rather than recomputed, even though no pixel inside it is set.
    mask.Resize(5, 5);
    ExpectBox(mask, 1, 1, 4, 4);
    EXPECT_EQ(SelectedCount(mask), 0);
    mask.SetPixel(2, 2, 1);
    // Growing the mask keeps the existing pixel at (2,2).
    mask.Resize(12, 12);
    EXPECT_TRUE(mask.IsPointInside(2, 2));
}

TEST(IEMask, CopyMaskedPixelsBlendsByWeight) {
    TIEBitmap source(4, 1, ie24RGB), dest(4, 1, ie24RGB);
    source.Fill(0xC8C8C8);  // 200
    dest.Fill(0x646464);    // 100
    TIEMask mask;
    mask.AllocateBits(4, 1, 8);
    mask.SetPixel(0, 0, 128);
    mask.SetPixel(1, 0, 255);
    // With source 200 over dest 100, weight 128 lands at 150 and weight 255 gives 199, not 200.
    // Weight 0 leaves 100. The last flag writes the weights into dest's alpha, and column 2 lies
    // outside the box 0..1, so its alpha stays 255.
    mask.CopyMaskedPixels(dest, source, false, false, true);
    EXPECT_EQ(dest.GetPixel24(0, 0).r, 150);
    EXPECT_EQ(dest.GetPixel24(1, 0).r, 199);
    EXPECT_EQ(dest.GetPixel24(2, 0).r, 100);
    EXPECT_EQ(dest.GetAlpha(0, 0), 128);
    EXPECT_EQ(dest.GetAlpha(1, 0), 255);
    EXPECT_EQ(dest.GetAlpha(2, 0), 255);  // outside the box

    TIEBitmap small(1, 1, ie24RGB);  // relative picture holding only the box
    small.Fill(0x0000FF);
    TIEMask bits;
    bits.AllocateBits(100, 100, 1);
    bits.SetPixel(50, 60, 1);
    TIEBitmap big(4, 4, ie24RGB);
    bits.CopyMaskedPixels(big, small, false, true, false);  // (50, 60) lies outside big: skipped
    // Here small is the relative destination. Reading big at (50,60) is out of range, so small
    // keeps its own fill.
    bits.CopyMaskedPixels(small, big, true, false, false);
    EXPECT_EQ(small.GetPixel24(0, 0).r, 255);
}

TEST(IEMask, DrawingOutlineAndShade) {
    TIEMask mask;
    mask.AllocateBits(10, 10, 1);
    mask.AddPolygons(1, Square(2, 2, 6));
    TBitmap target;
    target.SetPixelFormat(pf24bit);
    target.SetSize(10, 10);
    TCanvas& canvas = target.Canvas();
    const PlatformColor red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // The square spans 2..7. Its border pixels alternate between the two colours in runs of four
    // along x + y, and all other pixels stay black.
    mask.DrawOutline(canvas, 0, 0, 10, 10, 0, 0, 10, 10, 0, red, blue);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool border = (x == 2 || x == 7 || y == 2 || y == 7) && x >= 2 && x <= 7 && y >= 2 && y <= 7;
            const PlatformColor want = !border ? clBlack : (x + y) % 8 < 4 ? blue : red;
            EXPECT_EQ(canvas.Pixel(x, y), want) << x << "," << y;
        }
    }
    mask.DrawOutline(canvas, 0, 0, 10, 10, 0, 0, 1, 1, 0, red, blue);  // a step of 0 draws nothing

    TBitmap shaded;
    shaded.SetPixelFormat(pf24bit);
    shaded.SetSize(10, 10);
    // Outside the selection the shading alters some pixels: the first byte at (0,0) becomes 97,
    // while (1,0) stays 0. The selected pixel (4,4) also stays 0.
    mask.DrawOutlineToTBitmap(shaded, 0, 0, 10, 10, 0, 0, 10, 10);
    EXPECT_EQ(shaded.ScanLine(0)[0], 97);
    EXPECT_EQ(shaded.ScanLine(0)[3], 0);
    EXPECT_EQ(shaded.ScanLine(4)[3 * 4], 0);  // selected

    TBitmap inverted;
    inverted.SetPixelFormat(pf24bit);
    inverted.SetSize(10, 10);
    // DrawInverted inverts only the selected pixels, turning (3,3) white and leaving (0,0) black.
    // A second call restores black.
    mask.DrawInverted(inverted.Canvas(), 0, 0, 10, 10, 0, 0, 10, 10);
    EXPECT_EQ(inverted.Canvas().Pixel(3, 3), clWhite);
    EXPECT_EQ(inverted.Canvas().Pixel(0, 0), clBlack);
    mask.DrawInverted(inverted.Canvas(), 0, 0, 10, 10, 0, 0, 10, 10);
    EXPECT_EQ(inverted.Canvas().Pixel(3, 3), clBlack);
}

}  // namespace
}  // namespace vantrel
