#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "imaging/view/ie_edit.h"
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
    EXPECT_EQ(editor.geometry().topLeft(), QPoint(View().BitmapToScreenX(20) + 1, View().BitmapToScreenY(20) + 1));
}

TEST_F(TextEdit, EscapeKeepsTheOldTextAndEnterStoresTheNewOne) {
    for (const auto& [key, expected] : {std::pair{Qt::Key_Escape, "old"}, std::pair{Qt::Key_Return, "new"}}) {
        View().StartTextEdit(text_);
        TIEEdit& editor = View().TextEditor();
        editor.selectAll();
        QTest::keyClicks(&editor, "new");
        QTest::keyClick(&editor, Qt::Key_Tab);  // swallowed
        QTest::keyClick(&editor, key);
        EXPECT_FALSE(View().IsEditingText());
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(View().GetObjectRecord(text_)->Text, expected);
    }
}

TEST_F(TextEdit, AutoSizeWidensByTheTextAndOneM) {
    View().GetObjectRecord(text_)->AutoSize = true;
    View().StartTextEdit(text_);
    TIEEdit& editor = View().TextEditor();
    editor.selectAll();
    QTest::keyClicks(&editor, "a much longer text than fits");
    const TIEVObjectRecord& record = *View().GetObjectRecord(text_);
    const QFontMetrics metrics(IEVLogFontToQFont(record.Font));
    EXPECT_EQ(record.X2 - record.X1, metrics.horizontalAdvance("a much longer text than fitsM"));
}

}  // namespace
}  // namespace vantrel
