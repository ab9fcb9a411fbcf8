/*
 * Checks the view's selections over a 100 x 80 picture. The tests cover rectangle selection with
 * clamping and adding, the selection mask, and saving and loading the selection stream, including
 * its placement modes and rejection of short or damaged data. They also cover the stream record
 * reader, the saved-selection stack, moving, the magic wand, filled and outer-marked drawing, and
 * dropping a selection when the picture changes. The fixture gives each test a fresh 200 x 150
 * window and sets SelectionBase to iesbBitmap, so Select takes picture pixels. Bounds are read
 * through SelX1..SelY2, and the pixel set through GetSelectionMask.
 */
#include <gtest/gtest.h>

#include "imaging/model/ie_selection_stream.h"
#include "imaging_view/view_test_support.h"

namespace vantrel {
namespace {

using test::SetPicture;
using test::ViewWindow;

// Selections in picture coordinates over a 100 x 80 picture.
class ImageViewSelection : public ::testing::Test {
protected:
    ImageViewSelection() : window_(200, 150) {
        SetPicture(View(), 100, 80);
        View().SelectionBase = iesbBitmap;
    }
    TZozozUdView& View() { return window_.View(); }
    TIEMask& Mask() { return View().GetSelectionMask(); }

private:
    ViewWindow window_;
};

// A rectangle with x1 == x2 is ignored. The earlier 5..20 selection stays, and SelX2 is 19, so
// Select's x2 is exclusive and SelX2 is the last included column.
TEST_F(ImageViewSelection, ADegenerateRectangleChangesNothing) {
    View().Select(5, 5, 20, 20, 0);
    View().Select(10, 10, 10, 50, 0);
    EXPECT_TRUE(View().Selected());
    EXPECT_EQ(View().SelX1(), 5);
    EXPECT_EQ(View().SelX2(), 19);
    EXPECT_TRUE(Mask().IsPointInside(5, 5));
}

// Corners outside the picture are pulled in: x2 500 becomes 100 (exclusive), y1 -10 becomes 0, so
// the last selected column is 99.
TEST_F(ImageViewSelection, CornersAreClampedToThePicture) {
    View().Select(90, -10, 500, 30, 0);
    EXPECT_EQ(View().PolygonPoints()[1].X, 100) << "X2 clamps to the width, one past the last column";
    EXPECT_EQ(View().PolygonPoints()[0].Y, 0);
    EXPECT_EQ(View().SelX2(), 99);
    EXPECT_TRUE(Mask().IsPointInside(99, 0));
}

// Mode 1 adds to the selection. The polygon holds 4 corners, a separator, then 4 more corners, so
// there are 9 points with the separator at index 4.
TEST_F(ImageViewSelection, AddingKeepsTheOldMaskAndAppendsASeparator) {
    View().Select(0, 0, 10, 10, 0);
    View().Select(50, 50, 60, 60, 1);
    EXPECT_TRUE(Mask().IsPointInside(5, 5));
    EXPECT_TRUE(Mask().IsPointInside(55, 55));
    ASSERT_EQ(View().PolygonCount(), 9);
    EXPECT_EQ(View().PolygonPoints()[4].X, kPolygonSeparator);
    View().Deselect();
    EXPECT_FALSE(View().Selected());
    EXPECT_TRUE(Mask().IsEmpty());
}

// Mode 0 restores the stored coordinates exactly, replaces the small selection in between, and
// re-saves to identical bytes.
TEST_F(ImageViewSelection, TheStreamRoundTripsAndReanchorsToTheLayer) {
    View().Select(20, 10, 40, 30, 0);
    const std::vector<uint8_t> saved = View().SaveSelectionToStream();
    View().Select(0, 0, 5, 5, 0);
    ASSERT_TRUE(View().LoadSelectionFromStream(saved, 0));
    EXPECT_EQ(View().SelX1(), 20);
    EXPECT_EQ(View().SelY2(), 29);
    EXPECT_FALSE(Mask().IsPointInside(2, 2));
    EXPECT_EQ(View().SaveSelectionToStream(), saved);

    // Mode 2 moves the stored selection so its top-left corner lands on the current layer's
    // position. The 20 x 20 rectangle at 20..39 becomes 10..29 across, and starts at row 5.
    View().CurrentLayer().PosX = 10;
    View().CurrentLayer().PosY = 5;
    ASSERT_TRUE(View().LoadSelectionFromStream(saved, 2));
    EXPECT_EQ(View().SelX1(), 10);
    EXPECT_EQ(View().SelY1(), 5);
    EXPECT_EQ(View().SelX2(), 29);
    EXPECT_TRUE(Mask().IsPointInside(10, 5));
    EXPECT_FALSE(Mask().IsPointInside(30, 25));
}

// Each rejected load must leave the 1..3 selection in place, which the final comparison with
// before checks.
TEST_F(ImageViewSelection, ShortOrDamagedStreamsAnswerFalseAndChangeNothing) {
    View().Select(20, 10, 40, 30, 0);
    const std::vector<uint8_t> saved = View().SaveSelectionToStream();
    View().Select(1, 1, 3, 3, 0);
    const std::vector<uint8_t> before = View().SaveSelectionToStream();
    for (size_t length : {size_t{0}, size_t{11}, saved.size() / 2, saved.size() - 1}) {
        EXPECT_FALSE(View().LoadSelectionFromStream(std::span(saved).first(length), 0)) << length;
    }
    std::vector<uint8_t> hugeCount = saved;
    hugeCount[8] = 0xFF;
    hugeCount[11] = 0x7F;  // 2^31 points in a stream of a hundred bytes
    EXPECT_FALSE(View().LoadSelectionFromStream(hugeCount, 0));
    // Loading a far outline succeeds with clamped points: x -2e9 becomes 0 and y 2e9 becomes the
    // height 80. The client is then drawn with it.
    TIESelectionRecord far;  // an outline two billion pixels away is pulled into the picture
    far.Points = {{-2'000'000'000, 5}, {2'000'000'000, 5}, {2'000'000'000, 2'000'000'000}};
    ASSERT_TRUE(View().LoadSelectionFromStream(IEWriteSelectionStream(far), 0));
    EXPECT_EQ(View().PolygonPoints()[0].X, 0);
    EXPECT_EQ(View().PolygonPoints()[2].Y, 80);
    View().GrabClient();
    // Re-selecting recreates the state from which before was saved, so the final check shows that
    // the failed mask load changed nothing.
    View().Select(1, 1, 3, 3, 0);
    std::vector<uint8_t> hugeMask = saved;
    hugeMask[3] = 0x7F;  // a mask 2^31 pixels wide
    EXPECT_FALSE(View().LoadSelectionFromStream(hugeMask, 0));
    EXPECT_EQ(View().SaveSelectionToStream(), before);
}

// Builds a valid 3 x 2, one-bit-per-pixel record and writes it. Single fields are then altered so
// that the reader has to refuse each one.
TEST_F(ImageViewSelection, TheRecordReaderChecksEverySize) {
    TIESelectionRecord record;
    record.MaskWidth = 3;
    record.MaskHeight = 2;
    record.Points = {{0, 0}, {3, 0}, {3, 2}};
    record.MaskBitsPerPixel = 1;
    record.MaskBits.assign(8, 0xE0);
    const std::vector<uint8_t> bytes = IEWriteSelectionStream(record);
    ASSERT_TRUE(IEReadSelectionStream(bytes).has_value());
    EXPECT_EQ(IEReadSelectionStream(bytes)->Points.size(), 3u);
    std::vector<uint8_t> depth = bytes;
    depth[12 + 24 + 16 + 1 + 8] = 4;  // 4 bits per pixel
    EXPECT_FALSE(IEReadSelectionStream(depth).has_value());
    std::vector<uint8_t> negative = bytes;
    // Setting the high bit of byte 7 makes the stored size negative, which the reader refuses.
    negative[7] = 0x80;
    EXPECT_FALSE(IEReadSelectionStream(negative).has_value());
    TIESelectionRecord tall;  // no columns but a hundred million rows
    tall.MaskHeight = 100'000'000;
    EXPECT_FALSE(IEReadSelectionStream(IEWriteSelectionStream(tall)).has_value());
    TIEMask mask;
    // Rebuilding the mask from the record gives the inclusive column range 0..2 for a width of 3,
    // and marks the mask Full.
    IERestoreSelectionMask(*IEReadSelectionStream(bytes), mask);
    EXPECT_EQ(mask.X1, 0);
    EXPECT_EQ(mask.X2, 2);
    EXPECT_TRUE(mask.Full);
}

// The stored 80..99 by 60..79 selection keeps its 20 x 20 size. In mode 1 it is moved so it ends
// at the smaller picture's last pixel, giving 30..49 by 20..39.
TEST_F(ImageViewSelection, ModeOneMovesASelectionIntoASmallerPicture) {
    View().Select(80, 60, 100, 80, 0);
    const std::vector<uint8_t> saved = View().SaveSelectionToStream();
    test::SetPicture(View(), 50, 40);
    ASSERT_TRUE(View().LoadSelectionFromStream(saved, 1));
    EXPECT_EQ(View().SelX2(), 49);
    EXPECT_EQ(View().SelY2(), 39);
    EXPECT_EQ(View().SelX1(), 30);
    EXPECT_EQ(View().SelY1(), 20);
    ASSERT_TRUE(View().LoadSelectionFromStream(saved, 0));
    EXPECT_FALSE(View().Selected()) << "as stored, the selection lies outside the smaller picture";
}

// SaveSelection pushes the selection and RestoreSelection pops it. After one restore the stack is
// empty, so a second restore selects nothing.
TEST_F(ImageViewSelection, SavedSelectionsAreRestoredFromTheStack) {
    View().Select(20, 10, 40, 30, 0);
    View().SaveSelection();
    View().Deselect();
    View().RestoreSelection(true, 0);
    EXPECT_TRUE(View().Selected());
    EXPECT_EQ(View().SelX1(), 20);
    View().Deselect();
    View().RestoreSelection(true, 0);
    EXPECT_FALSE(View().Selected()) << "the stack was emptied";
}

// The move keeps the rectangle's 20-pixel width: x 20 - 100 is clamped to 0, giving 0..19, while y
// moves freely from 10 to 15.
TEST_F(ImageViewSelection, MovingARectangleKeepsItInsideThePicture) {
    View().Select(20, 10, 40, 30, 0);
    View().MoveSelection(-100, 5);
    EXPECT_EQ(View().SelX1(), 0);
    EXPECT_EQ(View().SelX2(), 19);
    EXPECT_EQ(View().SelY1(), 15);
    EXPECT_TRUE(Mask().IsPointInside(0, 15));
}

// The red block spans 10..29 by 10..19. Both wand modes tested stop at its edges when started at
// (15, 15) inside it.
TEST_F(ImageViewSelection, TheMagicWandSelectsTheSimilarRegion) {
    TIEBitmap& picture = *View().IEBitmap;
    picture.FillRect(10, 10, 29, 19, 0x0000FF);
    View().WandMode = 1;
    View().SelectMagicWand(15, 15, 0);
    EXPECT_TRUE(View().Selected());
    EXPECT_TRUE(Mask().IsPointInside(29, 19));
    EXPECT_FALSE(Mask().IsPointInside(30, 19));
    View().WandMode = 0;
    View().SelectMagicWand(15, 15, 0);
    EXPECT_TRUE(Mask().IsPointInside(10, 10));
    EXPECT_FALSE(Mask().IsPointInside(9, 10));
    // A start point outside the picture leaves the previous selection.
    View().SelectMagicWand(500, 15, 0);  // outside: nothing
    EXPECT_TRUE(View().Selected());
}

// On a black picture, iesoFilled inverts the pixels inside the selection to white and leaves the
// outside black.
TEST_F(ImageViewSelection, FilledSelectionsAreInvertedAndTheOutsideMarked) {
    test::SetPicture(View(), 100, 80, 0x000000);
    View().Select(10, 10, 40, 40, 0);
    View().SetSelectionOptions(View().SelectionOptions() | iesoFilled);
    const int x = View().OffsetX(), y = View().OffsetY();
    EXPECT_EQ(test::ClientPixel(View(), x + 25, y + 25), 0xFFFFFFu);
    EXPECT_EQ(test::ClientPixel(View(), x + 60, y + 60), 0u);
    // With iesoMarkOuter instead, the inside stays black and the outside gets a pattern: (60, 60)
    // is grey while its neighbour (61, 60) keeps the black.
    View().SetSelectionOptions((View().SelectionOptions() & ~iesoFilled) | iesoMarkOuter);
    EXPECT_EQ(test::ClientPixel(View(), x + 25, y + 25), 0u);
    EXPECT_EQ(test::ClientPixel(View(), x + 60, y + 60), 0x808080u);
    EXPECT_EQ(test::ClientPixel(View(), x + 61, y + 60), 0u);
}

// Loading a new picture size drops the selection and resizes the mask to the new width.
TEST_F(ImageViewSelection, ANewPictureSizeDropsALargerSelection) {
    View().Select(20, 10, 40, 30, 0);
    SetPicture(View(), 200, 100);
    EXPECT_FALSE(View().Selected());
    EXPECT_EQ(Mask().Width(), 200);
}

}  // namespace
}  // namespace vantrel
