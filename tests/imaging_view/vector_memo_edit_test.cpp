/*
 * Tests editing of memo objects in the vector view. The fixture sets up a window over a white
 * picture with one memo. Each test either opens the rich-text editor, types into it and checks
 * what ending the edit writes back into the object record, or draws the memo and inspects the
 * pixels. The fixture counts OnVectorialChanged calls in changes_, so a test can check how many
 * changes an edit reports.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "gui_support/event_counter.h"
#include "gui_support/event_wait.h"
#include "imaging_view/ie_text_control.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

class MemoEdit : public ::testing::Test {
protected:
    // The template's font height and solid white brush are set before AddObject, so the memo
    // copies them.
    MemoEdit() : window_(240, 200) {
        test::SetPicture(View(), 200, 180, 0xFFFFFF);
        View().SetObjectFontHeight(kIEVTemplate, -14);
        View().SetObjectBrushStyle(kIEVTemplate, bsSolid);
        View().SetObjectBrushColor(kIEVTemplate, 0xFFFFFF);
        memo_ = test::AddObject(View(), ievkMemo, QRect(QPoint(20, 20), QPoint(120, 90)));
        // The handler is installed after the memo is added, so changes_ counts only what the tests
        // themselves do.
        View().OnVectorialChanged = [this](TZozozUdVect&) { ++changes_; };
    }
    TZozozUdVect& View() { return window_.View(); }
    // Dereferences without a check, so it is valid only while memo_ names an existing object.
    TIEVObjectRecord& Memo() { return *View().GetObjectRecord(memo_); }

    test::VectWindow window_;
    int memo_ = -1;
    int changes_ = 0;
};

TEST_F(MemoEdit, F2OpensTheEditorOverTheMemoAndEscapeStoresTheFormattedText) {
    // F2 acts on the selected object, and only a focused view receives the key.
    View().AddSelectedObject(memo_);
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_F2);
    ASSERT_TRUE(View().IsEditingText());
    TIETextControl& editor = View().MemoEditor();
    EXPECT_TRUE(editor.isVisible());
    // The editor covers the memo's box exactly, with both corners converted from bitmap to screen
    // coordinates.
    EXPECT_EQ(editor.geometry(), QRect(QPoint(View().BitmapToScreenX(20), View().BitmapToScreenY(20)),
                                       QPoint(View().BitmapToScreenX(120), View().BitmapToScreenY(90))));
    QTest::keyClicks(&editor, "ab");
    // The letter arrives as text with Qt::Key_unknown, so the editor must insert it from the
    // event's text rather than from a key code.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"));
    QApplication::sendEvent(&editor, &accented);
    // Shift+Left selects only the last character, the two-byte letter, so Ctrl+B makes that letter
    // alone bold.
    QTest::keyClick(&editor, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&editor, Qt::Key_B, Qt::ControlModifier);  // the accented letter bold
    QTest::keyClick(&editor, Qt::Key_Escape);

    EXPECT_FALSE(View().IsEditingText());
    EXPECT_FALSE(editor.isVisible());
    // The whole edit reports a single change, not one per keystroke.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(Memo().Text, "ab\xC3\xA9");
    // One index per byte; the letter's two bytes share its format.
    EXPECT_EQ(Memo().CharFormatIndex, (std::vector<int32_t>{0, 0, 1, 1}));
    ASSERT_EQ(Memo().CharFormats.size(), 2u);
    EXPECT_EQ(Memo().CharFormats[1].Style, ievcBold);
    // Format 0 is used by two entries, 'a' and 'b'; the bold letter's two bytes use format 1.
    EXPECT_EQ(Memo().CharFormats[0].UseCount, 2);
}

TEST_F(MemoEdit, AnAutoSizedMemoGrowsWithItsTextAndKeepsTheHeight) {
    Memo().AutoSize = true;
    View().StartTextEdit(memo_);
    TIETextControl& editor = View().MemoEditor();
    const int before = editor.height();
    // Eight lines of text need far more height than the memo's 70-pixel box.
    for (int line = 0; line < 8; ++line) {
        QTest::keyClicks(&editor, "line");
        QTest::keyClick(&editor, Qt::Key_Return);
    }
    // The editor grows after a paint that finds the text too tall.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.height() > before + 40; }, testing::kEventWaitMs));
    const int grown = editor.height();
    // It grows no further than the text needs: the paints after the growth ask for no more
    // (a growth asked for by the first would run before the second).
    testing::EventCounter paints(editor, QEvent::Paint);
    for (int paint = 1; paint <= 2; ++paint) {
        editor.update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return paints.Count() >= paint; }, testing::kEventWaitMs));
    }
    EXPECT_EQ(editor.height(), grown);
    QTest::keyClick(&editor, Qt::Key_Escape);
    // Escape writes the grown editor height back into the record's bottom edge.
    EXPECT_EQ(Memo().Y2, Memo().Y1 + grown);
}

TEST_F(MemoEdit, TheMemoBeingEditedShowsItsGripsWhole) {
    View().AddSelectedObject(memo_);
    View().StartTextEdit(memo_);
    ASSERT_TRUE(View().MemoEditor().isVisible());
    const QImage client = View().viewport()->grab().toImage();
    const int x1 = View().BitmapToScreenX(20), y1 = View().BitmapToScreenY(20);
    const int x2 = View().BitmapToScreenX(120), y2 = View().BitmapToScreenY(90);
    // The four grips are two corners, the middle of the top side and the middle of the left side;
    // each is checked 3 pixels diagonally from its centre, where a grip that was whole stays black
    // rather than covered by the editor.
    for (const QPoint grip : {QPoint(x1, y1), QPoint(x2, y2), QPoint((x1 + x2) / 2, y1), QPoint(x1, (y1 + y2) / 2)}) {
        for (const QPoint inside : {QPoint(3, 3), QPoint(-3, -3), QPoint(3, -3), QPoint(-3, 3)}) {
            EXPECT_EQ(client.pixel(grip + inside) & 0xFFFFFF, 0u) << grip.x() << "," << grip.y() << " " << inside.x() << "," << inside.y();
        }
    }
}

TEST_F(MemoEdit, ANonEditableMemoShowsNoEditor) {
    // The flag is cleared on the record directly, so StartTextEdit must refuse to open an editor.
    Memo().Editable = false;
    View().StartTextEdit(memo_);
    EXPECT_FALSE(View().IsEditingText());
}

TEST_F(MemoEdit, AMemoIsDrawnInItsCharacterColoursInsideItsBox) {
    View().SetObjectText(memo_, "red text");
    TIEVCharFormat red;
    red.SetFaceName("DejaVu Sans");
    red.Height = -16;
    red.TextColor = 0x0000FF;
    red.BrushStyle = 1;
    Memo().CharFormats = {red};
    // One format index per byte of "red text", all 0, so every byte uses the red format.
    Memo().CharFormatIndex.assign(Memo().Text.size(), 0);
    Memo().FixedFont = false;
    // Kept so the test can check that drawing leaves the text unchanged.
    const std::string before = Memo().Text;

    QImage image(200, 180, QImage::Format_RGB32);
    image.fill(Qt::white);
    View().DrawObjectsOntoImage(image, false);
    int redInside = 0, otherOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            // A QRect built from two points contains both corners, so the box spans x 20 to 120
            // inclusive.
            const bool inside = QRect(QPoint(20, 20), QPoint(120, 90)).contains(x, y);
            if (inside && qRed(pixel) > 200 && qGreen(pixel) < 60) ++redInside;
            // Any non-white pixel outside the box means the text was not clipped to it.
            if (!inside && pixel != 0xFFFFFF) ++otherOutside;
        }
    }
    EXPECT_GT(redInside, 20);
    EXPECT_EQ(otherOutside, 0);
    EXPECT_EQ(Memo().Text, before);
}

}  // namespace
}  // namespace vantrel
