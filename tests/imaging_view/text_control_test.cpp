/*
 * Tests the rich text editor TIETextControl through keys, mouse events and the clipboard. A
 * fixture shows a 120 x 150 editor in a window, starts editing and gives it the focus. Each
 * character has an index into Memo.Formats, and every format counts its users, so the tests check
 * that these counts follow typing, deleting and restyling. Wrapped turns on CollectText and paints
 * into an image, and the layout then fills XPositions, YPositions and WidthCache for the checks on
 * wrapping, justification, alignment and mouse hits. Clipboard tests use the in-process clipboard
 * unless they install the desktop one.
 */
#include "imaging_view/ie_text_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <memory>

#include "imaging/model/memo_clipboard_block.h"
#include "qt_support/qt_clipboard.h"

namespace vantrel {
namespace {

// A shown editor of a fixed size with a 14-pixel font, and an empty in-process clipboard.
class TextControl : public ::testing::Test {
protected:
    TextControl() : window_(std::make_unique<QWidget>()) {
        // Null installs the empty in-process clipboard, and the destructor does the same, so no
        // test's clipboard content leaks into the next.
        InstallClipboard(nullptr);
        window_->resize(300, 200);
        control_ = new TIETextControl(window_.get());
        control_->Font = QFont("DejaVu Sans");
        control_->Font.setPixelSize(14);
        control_->setGeometry(0, 0, 120, 150);
        // BeginEdit runs before the window is shown, so keys typed by the tests go straight into
        // the memo.
        control_->BeginEdit();
        window_->show();
        control_->setFocus();
    }
    ~TextControl() override { InstallClipboard(nullptr); }

    TIETextControl& Control() { return *control_; }
    void Type(const QString& text) { QTest::keyClicks(control_, text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(control_, key, modifiers); }
    void SelectAll() {
        Key(Qt::Key_Home, Qt::ControlModifier);
        Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    }
    // Lays the text out into a box of the given size and returns the wrapped lines.
    std::u32string Wrapped(int width, int height = 400) {
        // With CollectText set, painting records each laid-out line followed by a line feed in
        // CollectedText.
        Control().CollectText = true;
        QImage canvas(width, height, QImage::Format_RGB32);
        QPainter painter(&canvas);
        Control().LayoutAndPaint(painter, 0, 0, width, height);
        return Control().CollectedText;
    }

    std::unique_ptr<QWidget> window_;
    TIETextControl* control_;
};

TEST_F(TextControl, TypedCharactersShareOneFormatAndCountIt) {
    Type("a");
    ASSERT_EQ(Control().Memo.Formats.size(), 1u);
    EXPECT_EQ(Control().Memo.Formats[0].UseCount, 1);
    Type("b");
    ASSERT_EQ(Control().Memo.Formats.size(), 1u);
    // Typing with an unchanged style reuses the one format and raises its count instead of adding
    // a second format.
    EXPECT_EQ(Control().Memo.Formats[0].UseCount, 2);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Control().Memo.Text, U"a");
    EXPECT_EQ(Control().Memo.Formats[0].UseCount, 1);

    // Making the letter bold moves it to a second format; only the unused first one goes.
    Type("c");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(Control().Memo.Formats.size(), 2u);
    // The plain format still has one user, "a", so removing empty formats keeps both.
    Control().RemoveEmptyFormats();
    ASSERT_EQ(Control().Memo.Formats.size(), 2u);
    SelectAll();
    Key(Qt::Key_B, Qt::ControlModifier);  // the first character is plain, so both become bold
    Control().RemoveEmptyFormats();
    ASSERT_EQ(Control().Memo.Formats.size(), 1u);
    EXPECT_EQ(Control().Memo.Formats[0].Style, ievcBold);
    // After the unused format is removed, the indexes are renumbered, so both characters point at
    // format 0.
    EXPECT_EQ(Control().Memo.FormatIndex, (std::vector<int32_t>{0, 0}));
}

TEST_F(TextControl, EditingKeysInsertDeleteAndOverwrite) {
    Type("one two");
    Key(Qt::Key_Left, Qt::ControlModifier);  // before "two"
    // Control+Left from the end of "one two" stops at the start of the word, index 4.
    EXPECT_EQ(Control().Caret, 4);
    Key(Qt::Key_Return);
    EXPECT_EQ(Control().Memo.Text, U"one \ntwo");
    // Insert switches to overwrite, so the typed "T" replaces "t" instead of being inserted.
    Key(Qt::Key_Insert);
    Type("T");
    EXPECT_EQ(Control().Memo.Text, U"one \nTwo");
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(std::pair(Control().SelStart, Control().SelEnd), std::pair(0, 3));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Control().Memo.Text, U" \nTwo");
    Key(Qt::Key_Down);  // to the nearest place on the next line
    // After the delete, the text is " \n" then "Two", so index 2 is the start of the second line.
    EXPECT_EQ(Control().Caret, 2);
    Key(Qt::Key_Tab);  // neither typed nor moving the focus away
    EXPECT_EQ(Control().Memo.Text, U" \nTwo");
    EXPECT_EQ(window_->focusWidget(), control_);
}

TEST_F(TextControl, LinesBreakAfterTheLastBlankOrAtTheCharacterThatDoesNotFit) {
    Type("aaa bbb ccc");
    const std::u32string lines = Wrapped(50);
    // Each line keeps its trailing blank, and the last line also gets a line feed from the
    // collector.
    EXPECT_EQ(lines, U"aaa \nbbb \nccc\n");

    Control().Memo = {};
    Control().BeginEdit();
    Type("abcdefghijklmnopqrstuvwxyz");
    const int width = 80;
    const std::u32string wrapped = Wrapped(width);
    // The first line holds every character up to the one whose right edge passes the usable width.
    const int usable = width - 2;
    int x = 0, first = 0;
    while (x + Control().WidthCache[static_cast<size_t>(first)] + 2 < usable) x += Control().WidthCache[static_cast<size_t>(first++)];
    ASSERT_GT(first, 1);
    EXPECT_EQ(wrapped.substr(0, static_cast<size_t>(first) + 1), Control().Memo.Text.substr(0, static_cast<size_t>(first)) + U"\n");
    // The character that did not fit starts the second line, exactly one line height below the
    // first.
    EXPECT_EQ(Control().YPositions[static_cast<size_t>(first)], Control().YPositions[0] + Control().HeightCache[0]);
}

TEST_F(TextControl, JustifiedTextStretchesEveryLineOfAParagraphButItsLast) {
    Type("aa bb cc dd ee ff gg");
    Key(Qt::Key_J, Qt::ControlModifier);
    const int width = 60;
    const std::u32string lines = Wrapped(width);
    ASSERT_GE(std::count(lines.begin(), lines.end(), U'\n'), 3);
    const std::vector<int>& xs = Control().XPositions;
    const std::vector<int>& ys = Control().YPositions;
    const int length = Control().Length();
    for (int i = 0; i + 1 < length; ++i) {
        // Only the last character before a change in y ends a line.
        if (ys[static_cast<size_t>(i + 1)] == ys[static_cast<size_t>(i)]) continue;
        // Line ends: the last character that is not a blank reaches the right edge...
        int last = i;
        while (Control().Memo.Text[static_cast<size_t>(last)] == U' ') --last;
        // Trailing blanks are skipped, so the stretched line's last visible character ends within
        // one pixel of width - 2.
        EXPECT_NEAR(xs[static_cast<size_t>(last)] + Control().WidthCache[static_cast<size_t>(last)], width - 2, 1) << "line ending at " << i;
    }
    // ...but the paragraph's last line keeps its natural advances.
    EXPECT_EQ(xs[static_cast<size_t>(length - 1)] - xs[static_cast<size_t>(length - 2)], Control().WidthCache[static_cast<size_t>(length - 2)]);
}

TEST_F(TextControl, CutWithoutSelectionLeavesTheClipboard) {
    CurrentClipboard().SetAsText("kept");
    Type("abc");
    Key(Qt::Key_X, Qt::ControlModifier);
    // Control+X with nothing selected neither copies nor deletes.
    EXPECT_EQ(CurrentClipboard().AsText(), "kept");
    EXPECT_EQ(Control().Memo.Text, U"abc");
}

TEST_F(TextControl, PlainTextPastesWithoutCarriageReturns) {
    CurrentClipboard().SetAsText("a\r\nb");
    Key(Qt::Key_V, Qt::ControlModifier);
    // Carriage returns are dropped when pasting, so the memo holds only a line feed between lines.
    EXPECT_EQ(Control().Memo.Text, U"a\nb");
    // Copying gives line feeds back as carriage return and line feed.
    SelectAll();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(CurrentClipboard().AsText(), "a\r\nb");
}

TEST_F(TextControl, ABrokenMemoBlockIsPassedOverForThePlainText) {
    CurrentClipboard().SetAsText("plain");
    std::vector<uint8_t> block = {'x', 'y', 0};
    // The block has a text part and room for one format record, one fewer than it needs. Pasting
    // then ignores it and falls back to the plain text.
    block.resize(3 + kCharFormatSize);  // one record short
    CurrentClipboard().AddData(MemoClipboardFormat(), block);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Control().Memo.Text, U"plain");
}

TEST_F(TextControl, CopyAndPasteThroughTheDesktopClipboardKeepEachCharacterFormat) {
    InstallClipboard(std::make_unique<QtClipboard>());
    Type("ab");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_I, Qt::ControlModifier);  // "b" italic
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Key(Qt::Key_Up);
    Key(Qt::Key_Home);
    // Shift+End from Home on the first line selects "ab" up to the line feed without taking it.
    Key(Qt::Key_End, Qt::ShiftModifier);  // "ab", the line feed left out
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Control().Memo.Text, U"ab\nab");
    for (int i : {0, 3}) EXPECT_EQ(Control().GetCharFormat(i).Style, 0) << i;
    for (int i : {1, 4}) EXPECT_EQ(Control().GetCharFormat(i).Style, ievcItalic) << i;
    // The pasted characters reuse the plain and italic formats already present instead of adding
    // copies.
    EXPECT_EQ(Control().Memo.Formats.size(), 2u);
}

TEST_F(TextControl, FontHeightsStepAwayFromAndTowardsZero) {
    struct Case {
        int32_t height;
        bool enlarge;
        int32_t expected;
    };
    // Enlarging moves the height one step away from zero, and 0 becomes 1. Shrinking moves one
    // step towards zero, but never reaches it: -1 turns into 1, and 1 stays 1.
    for (const Case& c : {Case{-14, true, -15}, Case{14, true, 15}, Case{0, true, 1}, Case{-14, false, -13},
                          Case{14, false, 13}, Case{-1, false, 1}, Case{1, false, 1}}) {
        Control().CurrentFormat.Height = c.height;
        c.enlarge ? Control().EnlargeFont() : Control().ShrinkFont();
        EXPECT_EQ(Control().CurrentFormat.Height, c.expected) << c.height << (c.enlarge ? " enlarged" : " shrunk");
    }
}

TEST_F(TextControl, AlignmentShortcutsChangeOnlyTheCaretParagraph) {
    Type("ab");
    Key(Qt::Key_Return);
    Type("cd");
    Key(Qt::Key_R, Qt::ControlModifier);
    // Control+R changes only the caret's paragraph "cd" at indexes 3 and 4. The first line and its
    // line feed at index 2 keep left alignment.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Control().GetCharFormat(i).Alignment, ievaLeft) << i;
    for (int i = 3; i < 5; ++i) EXPECT_EQ(Control().GetCharFormat(i).Alignment, ievaRight) << i;
    Wrapped(100);
    // Laid out 100 pixels wide, the right-aligned "cd" starts more than 40 pixels to the right of
    // "a".
    EXPECT_GT(Control().XPositions[3], Control().XPositions[0] + 40);
}

TEST_F(TextControl, FontAndColourDialogsOpenOnlyWithoutFixedFont) {
    Type("a");
    for (const bool fixed : {true, false}) {
        Control().SetFixedFont(fixed);
        for (const Qt::Key key : {Qt::Key_F, Qt::Key_G}) {
            // A dialog runs its own event loop: the closer finds it there. Without a dialog the
            // key returns at once and the closer never runs.
            bool opened = false;
            QTimer closer;
            // A zero interval fires only while an event loop runs, which inside Key happens only
            // if a modal dialog is open.
            closer.setInterval(0);
            QObject::connect(&closer, &QTimer::timeout, [&opened] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    opened = true;
                    dialog->close();  // cancelled: nothing changes
                }
            });
            closer.start();
            Key(key, Qt::ControlModifier);
            closer.stop();
            EXPECT_EQ(opened, !fixed) << (fixed ? "fixed font, key " : "free font, key ") << key;
        }
    }
    ASSERT_EQ(Control().Memo.Formats.size(), 1u);
    // The cancelled dialogs changed nothing, so the single format and its count of 1 are still
    // there.
    EXPECT_EQ(Control().Memo.Formats[0].UseCount, 1);
}

TEST_F(TextControl, MouseSelectsByDraggingAndWordsByDoubleClick) {
    Type("hello world");
    // Laying out at the editor's own size fills XPositions with the same coordinates the mouse
    // handler uses.
    Wrapped(Control().width(), Control().height());
    const std::vector<int> xs = Control().XPositions;
    const int y = Control().YPositions[0] + 3;
    QTest::mousePress(control_, Qt::LeftButton, Qt::NoModifier, QPoint(xs[6], y));
    EXPECT_EQ(Control().Caret, 6);
    // A move event with no button but LeftButton held is built by hand and sent directly to extend
    // the selection.
    QMouseEvent drag(QEvent::MouseMove, QPointF(xs[9], y), QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control_, &drag);
    EXPECT_EQ(std::pair(Control().SelStart, Control().SelEnd), std::pair(6, 9));
    QTest::mouseRelease(control_, Qt::LeftButton, Qt::NoModifier, QPoint(xs[9], y));
    // A double click arrives after the press and release of its first click.
    QTest::mouseClick(control_, Qt::LeftButton, Qt::NoModifier, QPoint(xs[2], y));
    QTest::mouseDClick(control_, Qt::LeftButton, Qt::NoModifier, QPoint(xs[2], y));
    // The double click at "l" selects the whole word "hello", indexes 0 to 5, replacing the
    // dragged selection.
    EXPECT_EQ(std::pair(Control().SelStart, Control().SelEnd), std::pair(0, 5));
}

}  // namespace
}  // namespace vantrel
