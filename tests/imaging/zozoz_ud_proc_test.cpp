/*
 * Exercises TZozozUdProc's undo stack and several of its operations, against either a bare bitmap
 * or a view. FakeView gives the processor one 6 x 4 picture as layer 1, a selection mask and a
 * saved-selection byte vector, and counts ImageChanged calls so a test can see that the view was
 * told. The undo tests push captioned snapshots, change the limit and check trimming, restoring
 * and which target a snapshot goes back to. Other tests pin how CheckPixelFormat converts, the
 * progress and finish callbacks of colour reduction, resample sizes and captions, and that a
 * view's selection confines an operation. The tests run under TempFolderTest, so TMPDIR points at
 * a fresh folder for each one.
 */
#include <gtest/gtest.h>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "imaging/proc/zozoz_ud_proc.h"
#include "temp_folder_fixture.h"

namespace vantrel {
namespace {

class FakeView : public TIEProcView {
public:
    // Layer 1 and this picture are the same object, so a snapshot of the view's layer restores
    // straight into it.
    TIEBitmap picture{6, 4, ie24RGB};
    TIEMask mask;
    int changes = 0;
    std::vector<uint8_t> selection = {1, 2, 3};

    TIEBitmap* Picture() override { return &picture; }
    TIEMask* SelectionMask() override { return &mask; }
    std::vector<uint8_t> SaveSelection() override { return selection; }
    void LoadSelection(const std::vector<uint8_t>& saved) override { selection = saved; }
    void ImageChanged() override { ++changes; }
    uint64_t PictureLayer() override { return 1; }
    // Only layer 1 resolves; any other id gives nullptr.
    TIEBitmap* LayerPicture(uint64_t layer) override { return layer == 1 ? &picture : nullptr; }
};

class ZozozUdProcTest : public testing::TempFolderTest {};

TEST_F(ZozozUdProcTest, UndoLimitTrimsAndUndoRestores) {
    TZozozUdProc proc;
    TIEBitmap picture(4, 4, ie24RGB);
    proc.SetAttachedBitmap(&picture);
    // A limit of 0 is raised to 1.
    proc.SetUndoLimit(0);
    EXPECT_EQ(proc.UndoLimit(), 1);
    proc.SetUndoLimit(3);
    for (const uint32_t colour : {0x111111u, 0x222222u, 0x333333u, 0x444444u}) {
        picture.Fill(colour);
        proc.SaveUndoCaptioned("fill " + std::to_string(colour & 0xFF));
    }
    ASSERT_EQ(proc.UndoCount(), 3);
    // Only three of the four snapshots remain, and index 0 carries the caption of the second fill,
    // 0x22 & 0xFF = 34.
    EXPECT_EQ(proc.UndoCaption(0), "fill 34");
    proc.SetUndoLimit(2);
    EXPECT_EQ(proc.UndoCount(), 3);  // lowering trims at the next push
    picture.Fill(0x555555);
    proc.SaveUndo();
    // The push after the limit was lowered applies the new limit of 2.
    EXPECT_EQ(proc.UndoCount(), 2);

    picture.Fill(0);
    proc.UndoAt(1);
    EXPECT_EQ(picture.GetPixel24(0, 0), (TBGRPixel{0x44, 0x44, 0x44}));
    picture.Fill(0);
    proc.UndoAt(1);
    EXPECT_EQ(picture.GetPixel24(0, 0), (TBGRPixel{0x44, 0x44, 0x44}));
    proc.UndoAt(2);
    EXPECT_EQ(picture.GetPixel24(0, 0), (TBGRPixel{0x44, 0x44, 0x44}));

    TIEBitmap tiny(1, 5, ie24RGB);
    proc.SetAttachedBitmap(&tiny);
    proc.SaveUndo();
    EXPECT_EQ(proc.UndoCount(), 2);  // pictures below 2 pixels are not kept
}

TEST_F(ZozozUdProcTest, ASnapshotOfAViewsLayerGoesBackToThatLayerOnly) {
    FakeView view;
    view.picture.Fill(0x0000FF);
    TZozozUdProc proc;
    proc.SetAttachedView(&view);
    // The snapshot is taken through the view from layer 1, so Undo writes blue back into
    // view.picture and notifies the view.
    proc.SaveUndo();
    view.picture.Fill(0);
    proc.Undo();
    EXPECT_EQ(view.picture.GetPixel24(0, 0), (TBGRPixel{0, 0, 255}));
    EXPECT_GE(view.changes, 1);

    TIEBitmap other(3, 3, ie24RGB);
    other.Fill(0x00FF00);
    // The view's snapshot stays on the stack after a plain bitmap is attached; the next Undo must
    // not paint it onto other.
    proc.SetAttachedBitmap(&other);
    proc.Undo();
    EXPECT_EQ(other.GetWidth(), 3) << "the view's layer is out of reach: its snapshot is dropped";
    EXPECT_EQ(other.GetPixel24(0, 0), (TBGRPixel{0, 255, 0}));
    EXPECT_EQ(proc.UndoCount(), 0);
}

TEST_F(ZozozUdProcTest, FormatGateConvertsByPreference) {
    struct Case {
        TIEPixelFormat from;
        TIEPixelFormatSet allowed;
        bool autoConvert;
        TIEPixelFormat expected;
        bool accepted;
    };
    // Cases: 1-bit and Lab go to RGB, and 1-bit to CMYK; with AutoConvertFormat off nothing
    // converts and the check fails; from 8-bit grey with RGB and 16-bit grey allowed, 16-bit grey
    // is chosen; an empty set accepts the palette picture unchanged.
    const Case cases[] = {
        {ie1g, {ie24RGB}, true, ie24RGB, true},      {ieCIELab, {ie24RGB}, true, ie24RGB, true},
        {ie1g, {ieCMYK}, true, ieCMYK, true},        {ie1g, {ie24RGB}, false, ie1g, false},
        {ie8g, {ie24RGB, ie16g}, true, ie16g, true}, {ie8p, {}, true, ie8p, true},
    };
    for (const Case& c : cases) {
        TZozozUdProc proc;
        TIEBitmap picture(3, 3, c.from);
        picture.Fill(0);
        proc.SetAttachedBitmap(&picture);
        proc.AutoConvertFormat = c.autoConvert;
        // When CheckPixelFormat accepts by converting, it changes the attached picture in place.
        EXPECT_EQ(proc.CheckPixelFormat(c.allowed), c.accepted);
        EXPECT_EQ(picture.GetPixelFormat(), c.expected);
    }
}

TEST_F(ZozozUdProcTest, ColourReductionRecordsUndoAndFinishes) {
    TZozozUdProc proc;
    TIEBitmap picture(8, 8, ie24RGB);
    picture.Fill(0x808080);
    proc.SetAttachedBitmap(&picture);
    int finished = 0;
    std::vector<int> percents;
    proc.OnFinishWork = [&](TZozozUdProc&) { ++finished; };
    proc.OnProgress = [&](TZozozUdProc&, int percent) { percents.push_back(percent); };
    // Reducing to 2000 colours leaves the format at ie24RGB, records one undo captioned with the
    // count and calls OnFinishWork once.
    proc.ConvertTo(2000, 0);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(proc.UndoCount(), 1);
    EXPECT_EQ(proc.UndoCaption(0), "ConvertTo 2000");
    EXPECT_EQ(picture.GetPixelFormat(), ie24RGB);

    std::vector<TBGRPixel> palette(2, TBGRPixel{9, 9, 9});
    // Asking for 2 colours makes the picture ie1g and overwrites the caller's palette with black
    // and white.
    proc.ConvertToPalette(2, palette, 1);
    EXPECT_EQ(picture.GetPixelFormat(), ie1g);
    EXPECT_EQ(palette[0], TBGRPixel{});
    EXPECT_EQ(palette[1], (TBGRPixel{255, 255, 255}));
    ASSERT_GE(percents.size(), 9u);  // a row at a time, then 100 at the end
    EXPECT_EQ(percents[percents.size() - 2], 94);
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(ZozozUdProcTest, ResampleSizesAndCaptions) {
    TZozozUdProc proc;
    TIEBitmap picture(40, 20, ie24RGB);
    picture.Fill(0x00FF00);
    proc.SetAttachedBitmap(&picture);
    // A width of -1 keeps the aspect ratio: 40 x 20 resampled to height 10 becomes 20 x 10.
    proc.Resample(-1, 10, rfTriangle);
    EXPECT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(picture.GetHeight(), 10);
    EXPECT_EQ(proc.UndoCaption(0), "Resample -1,10");
    proc.Resample(0, 5, rfNone);
    EXPECT_EQ(picture.GetWidth(), 20);
    proc.Resample(-1, -1, rfNone);
    EXPECT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(picture.GetHeight(), 5);
}

TEST_F(ZozozUdProcTest, ViewSelectionLimitsTheOperation) {
    FakeView view;
    view.picture.Fill(0x0000FF);
    // A 1-bit mask the picture's size with two pixels set; their bounding box (1,1)-(2,2) also
    // holds (2,1), which must stay blue.
    view.mask.AllocateBits(6, 4, 1);
    view.mask.SetPixel(1, 1, 1);
    view.mask.SetPixel(2, 2, 1);
    TZozozUdProc proc;
    proc.SetAttachedView(&view);
    proc.ConvertToGray();
    // Pure blue is expected to turn into the grey 255 * 21 / 100 = 53 in integer arithmetic.
    const auto grey = static_cast<uint8_t>((255 * 21) / 100);
    EXPECT_EQ(view.picture.GetPixel24(1, 1), (TBGRPixel{grey, grey, grey}));
    EXPECT_EQ(view.picture.GetPixel24(2, 2), (TBGRPixel{grey, grey, grey}));
    EXPECT_EQ(view.picture.GetPixel24(2, 1), (TBGRPixel{0, 0, 255}));  // in the box, not selected
    EXPECT_EQ(view.picture.GetPixel24(0, 0), (TBGRPixel{0, 0, 255}));
    EXPECT_GE(view.changes, 1);

    proc.SetUndoLimit(5);
    // kUndoSelection stores the view's saved selection bytes, so Undo hands {1, 2, 3} back through
    // LoadSelection.
    proc.SaveUndo(TZozozUdProc::kUndoSelection);
    view.selection = {9};
    proc.Undo();
    EXPECT_EQ(view.selection, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace vantrel
