/*
 * Tests the single-line editor for text objects in the vector view. The fixture places a text
 * object reading "old" and a box on a white picture. Select makes one object the only selected one
 * and focuses the view, so that F2 reaches it. Tests open an edit with F2 or StartTextEdit, type
 * through QTest, and then check what Return, Escape, DeleteAllObjects, zoom, scrolling and the
 * edit callbacks do to the editor widget and to the object record.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "imaging_view/ie_edit.h"
#include "imaging_view/ie_text_control.h"
#include "vect_test_support.h"

namespace vantrel {
namespace {

class TextEdit : public ::testing::Test {
protected:
    TextEdit() : window_(200, 200) {
        test::SetPicture(View(), 150, 150, 0xFFFFFF);
        View().SetObjectFontHeight(kIEVTemplate, -14);
        text_ = test::AddObject(View(), ievkText, QRect(QPoint(20, 20), QPoint(80, 40)));
        View().SetObjectText(text_, "old");
        box_ = test::AddObject(View(), ievkBox, QRect(100, 100, 20, 20));
    }
    TZozozUdVect& View() { return window_.View(); }
    // Deselecting first ensures F2 acts on this object alone.
    void Select(int hobj) {
        View().DeselectAllObjects();
        View().AddSelectedObject(hobj);
        View().setFocus();
    }

    test::VectWindow window_;
    int text_ = -1, box_ = -1;
};

TEST_F(TextEdit, F2OpensTheEditorOverATextAndNotOverABox) {
    Select(box_);
    QTest::keyClick(&View(), Qt::Key_F2);
    EXPECT_FALSE(View().IsEditingText());
    Select(text_);
    QTest::keyClick(&View(), Qt::Key_F2);
    ASSERT_TRUE(View().IsEditingText());
    TIEEdit& editor = View().TextEditor();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.text(), "old");
    // The editor's corner sits one screen pixel inside the object's top-left corner.
    EXPECT_EQ(editor.geometry().topLeft(), QPoint(View().BitmapToScreenX(20) + 1, View().BitmapToScreenY(20) + 1));
}

TEST_F(TextEdit, EscapeKeepsTheOldTextAndEnterStoresTheNewOne) {
    // Both passes start from the stored "old": the Escape pass runs first and keeps it.
    for (const auto& [key, expected] : {std::pair{Qt::Key_Escape, "old"}, std::pair{Qt::Key_Return, "new"}}) {
        View().StartTextEdit(text_);
        TIEEdit& editor = View().TextEditor();
        editor.selectAll();
        QTest::keyClicks(&editor, "new");
        // Tab neither moves the focus nor ends the edit, so the following key still reaches the
        // editor.
        QTest::keyClick(&editor, Qt::Key_Tab);  // swallowed
        QTest::keyClick(&editor, key);
        EXPECT_FALSE(View().IsEditingText());
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(View().GetObjectRecord(text_)->Text, expected);
    }
}

TEST_F(TextEdit, AutoSizeFollowsTheTypingWithOneMAndEndsAsWideAsTheText) {
    TIEVObjectRecord& record = *View().GetObjectRecord(text_);
    record.AutoSize = true;
    View().WriteZoom(200);
    View().StartTextEdit(text_);
    TIEEdit& editor = View().TextEditor();
    // Bitmap pixels of a text written in the editor's font, zoomed twice.
    const auto width = [&editor](const QString& text) { return QFontMetrics(editor.font()).horizontalAdvance(text) / 2; };
    editor.selectAll();
    QTest::keyClicks(&editor, "a much longer text than fits");
    // While typing, the box holds the text plus the width of one "M", leaving room for the next
    // character.
    EXPECT_EQ(record.X2 - record.X1, width("a much longer text than fits") + width("M"));
    // The text has 28 characters, so 20 backspaces leave the 8 characters "a much l".
    for (int key = 0; key < 20; ++key) QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(record.X2 - record.X1, width("a much l") + width("M")) << "narrows again";
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(record.X2 - record.X1, width("a much l")) << "no room for another character after Enter";

    const int right = record.X2;
    // The same editor is reused; without selectAll, "more" is added to the stored text before
    // Escape discards it.
    View().StartTextEdit(text_);
    QTest::keyClicks(&editor, "more");
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(record.X2, right) << "Escape leaves the object as it was";
}

TEST_F(TextEdit, AFontHeightOfZeroTakesTheBoxHeightInTheEditorAsInTheDrawing) {
    View().GetObjectRecord(text_)->Font.Height = 0;
    View().WriteZoom(150);
    View().StartTextEdit(text_);
    // At 150 % the box height is measured in screen pixels, with both edge rows counted, hence the
    // +1.
    const int boxHeight = View().BitmapToScreenY(40) - View().BitmapToScreenY(20) + 1;
    EXPECT_EQ(View().TextEditor().font().pixelSize(), boxHeight);
}

TEST_F(TextEdit, DeleteAllObjectsWhileEditingClosesTheEditor) {
    View().StartTextEdit(text_);
    TIEEdit& editor = View().TextEditor();
    editor.selectAll();
    QTest::keyClicks(&editor, "Firsttyped");
    // The edit ends with the object gone. The new object may take a handle the deleted text had,
    // and the Return keys that follow must not write "Firsttyped" into it.
    View().DeleteAllObjects();
    EXPECT_FALSE(View().IsEditingText());
    EXPECT_FALSE(editor.isVisible());
    const int next = test::AddObject(View(), ievkText, QRect(20, 20, 60, 20));
    View().SetObjectText(next, "second");
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&View(), Qt::Key_Return);
    EXPECT_EQ(View().GetObjectRecord(next)->Text, "second");
}

TEST_F(TextEdit, EditorsFollowTheirObjectThroughZoomAndScroll) {
    const int memo = test::AddObject(View(), ievkMemo, QRect(QPoint(40, 70), QPoint(90, 100)));
    for (const int hobj : {text_, memo}) {
        View().StartTextEdit(hobj);
        View().WriteZoom(200);
        View().SetViewXY(30, 20);
        const TIEVObjectRecord& record = *View().GetObjectRecord(hobj);
        // The two editors have different types, so both are treated as QWidget for their geometry.
        const QWidget& editor = hobj == text_ ? static_cast<QWidget&>(View().TextEditor()) : View().MemoEditor();
        const QPoint corner(View().BitmapToScreenX(record.X1), View().BitmapToScreenY(record.Y1));
        // Zooming to 200 % makes the picture larger than the window and brings scroll bars, and
        // the edit must survive them.
        ASSERT_TRUE(View().IsEditingText()) << "scroll bars coming do not end the edit";
        // The 3-pixel tolerance covers the text editor's one-pixel inset.
        EXPECT_LE((editor.geometry().topLeft() - corner).manhattanLength(), 3) << hobj;
        EXPECT_NEAR(editor.width(), View().BitmapToScreenX(record.X2) - corner.x(), 3) << hobj;
        // The edit is closed and the zoom reset, so the memo pass starts from the same view.
        View().EndTextEdit(true);
        View().WriteZoom(100);
    }
}

TEST_F(TextEdit, TheTextEditorTakesTheObjectsSolidBrushElseTheViewsBackground) {
    View().SetBackground(0x00FF00);
    View().StartTextEdit(text_);
    const TIEEdit& editor = View().TextEditor();
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(Qt::green));
    View().SetObjectBrushStyle(text_, bsSolid);
    View().SetObjectBrushColor(text_, 0x0000FF);
    // Colour values keep red in the low byte, so 0x0000FF gives Qt::red. The open editor takes the
    // new brush at once.
    EXPECT_EQ(editor.palette().color(QPalette::Base), QColor(Qt::red));
}

TEST_F(TextEdit, TheEditorEventsComeAroundAnEditAndKeyZeroDropsTheKey) {
    std::vector<std::string> events;
    View().OnActivateTextEdit = [&](TZozozUdVect&) { events.push_back("activate"); };
    View().OnDeactivateTextEdit = [&](TZozozUdVect&) { events.push_back("deactivate"); };
    View().OnTextKeyDown = [&](TZozozUdVect&, QWidget&, int& key, Qt::KeyboardModifiers) {
        events.push_back("key");
        // The key is passed by reference, and setting it to 0 drops it.
        if (key == Qt::Key_X) key = 0;
    };
    Select(text_);
    QTest::keyClick(&View(), Qt::Key_F2);
    TIEEdit& editor = View().TextEditor();
    editor.selectAll();
    QTest::keyClicks(&editor, "axb");
    QTest::keyClick(&editor, Qt::Key_Return);
    // "axb" and Return make four key events between activate and deactivate; the dropped x leaves
    // "ab".
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "key", "key", "key", "key", "deactivate"}));
    EXPECT_EQ(View().GetObjectRecord(text_)->Text, "ab");
}

TEST_F(TextEdit, TheViewGivesTheFocusItGetsToTheOpenEditor) {
    QWidget& window = *View().window();
    // Focus is only handed on inside an active window, so the test waits for activation first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    View().StartTextEdit(text_);
    TIEEdit& editor = View().TextEditor();
    editor.clearFocus();
    View().setFocus();
    QTRY_VERIFY(editor.hasFocus());
}

}  // namespace
}  // namespace vantrel
