#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "controls/common/system_colors.h"
#include "controls/views/custom_combo_box.h"
#include "gui_support/scoped_beep_counter.h"

namespace vantrel {
namespace {

class FramedComboBox : public ::testing::Test {
protected:
    explicit FramedComboBox(TQsComboBoxStyle style = TQsComboBoxStyle::csDropDown) {
        combo_.SetStyle(style);
        combo_.addItems({"Apple", "About", "Blue", "Black"});
        combo_.setCurrentIndex(-1);
        combo_.OnTypeAheadMatch = [this] { ++matches_; };
        if (combo_.lineEdit()) combo_.lineEdit()->clear();
    }
    QLineEdit& Edit() { return *combo_.lineEdit(); }
    void Wheel(int delta) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&combo_, &wheel);
    }

    TQsCustomComboBox combo_;
    int matches_ = 0;
};

TEST_F(FramedComboBox, TypingCompletesToTheFirstItemAndSelectsTheTail) {
    QTest::keyClick(&Edit(), Qt::Key_A);
    EXPECT_EQ(Edit().text(), "Apple");
    EXPECT_EQ(Edit().selectedText(), "pple");
    QTest::keyClick(&Edit(), Qt::Key_B);
    EXPECT_EQ(Edit().text(), "About");
    EXPECT_EQ(Edit().selectedText(), "out");
    EXPECT_EQ(matches_, 2);
}

TEST_F(FramedComboBox, KeepTypedCaseKeepsTheLettersAsTyped) {
    combo_.SetKeepTypedCase(true);
    QTest::keyClicks(&Edit(), "ab");
    EXPECT_EQ(Edit().text(), "about");
    EXPECT_EQ(Edit().selectedText(), "out");
}

TEST_F(FramedComboBox, WithoutFreeTextEditingAMismatchBeepsAndChangesNothing) {
    testing::ScopedBeepCounter beeps;
    combo_.SetFreeTextEditing(false);
    QTest::keyClick(&Edit(), Qt::Key_Z);
    EXPECT_EQ(Edit().text(), "");
    EXPECT_EQ(beeps.Count(), 1);
}

TEST_F(FramedComboBox, TheDroppedListFitsItsItemsOrTakesTheGivenWidth) {
    combo_.addItem("an item far wider than the combo itself");
    combo_.resize(100, combo_.sizeHint().height());
    combo_.show();
    const auto droppedWidth = [&] {
        combo_.showPopup();
        const int width = combo_.view()->window()->width();
        combo_.hidePopup();
        return width;
    };
    const int text = combo_.fontMetrics().horizontalAdvance("an item far wider than the combo itself");
    EXPECT_GE(droppedWidth(), text + 8);
    combo_.setItemText(4, "x");
    EXPECT_EQ(droppedWidth(), 100) << "never narrower than the combo";
    combo_.SetDropDownWidth(60);
    EXPECT_EQ(droppedWidth(), 60);
}

TEST_F(FramedComboBox, AFlatButtonShowsTheBackgroundAndReadOnlyHidesTheButton) {
    combo_.resize(160, 24);
    const QColor background = ToQColor(combo_.Framing().Color());
    const QRect button = combo_.ButtonRect();
    const auto pixel = [&](QPoint point) { return combo_.grab().toImage().pixelColor(point); };
    combo_.SetFlatButtons(true);
    EXPECT_EQ(pixel(button.topLeft() + QPoint(1, 1)), background) << "no button face while not hot";
    EXPECT_NE(pixel(button.center()), background) << "the arrow is drawn";
    combo_.SetReadOnlyMode(true);
    EXPECT_EQ(pixel(button.center()), background) << "read-only hides the button";
}

TEST(FramedComboBoxKeys, EnterMovesTheFocusOnlyWhenAskedAndTheListIsClosed) {
    for (const TQsComboBoxStyle style : {TQsComboBoxStyle::csDropDown, TQsComboBoxStyle::csDropDownList}) {
        for (const bool moves : {false, true}) {
            QWidget form;
            auto* combo = new TQsCustomComboBox(&form);
            combo->SetStyle(style);
            combo->addItems({"Apple", "About"});
            combo->SetEnterMovesFocus(moves);
            combo->SetCueText("Pick a fruit");
            auto* next = new QLineEdit(&form);
            next->move(0, 40);
            form.show();
            QApplication::setActiveWindow(&form);
            combo->setFocus();
            if (!combo->hasFocus()) GTEST_SKIP() << "no focus on this platform";
            QWidget* target = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_EQ(next->hasFocus(), moves) << static_cast<int>(style);
            EXPECT_EQ(combo->lineEdit() ? combo->lineEdit()->placeholderText() : combo->placeholderText(),
                      "Pick a fruit");
        }
    }
}

class FramedComboBoxList : public FramedComboBox {
protected:
    FramedComboBoxList() : FramedComboBox(TQsComboBoxStyle::csDropDownList) {}
};

TEST_F(FramedComboBoxList, KeysSearchTogetherUntilTheTimerClearsTheSearch) {
    QTest::keyClick(&combo_, Qt::Key_B);
    EXPECT_EQ(combo_.currentText(), "Blue");
    QTest::keyClick(&combo_, Qt::Key_L);
    QTest::keyClick(&combo_, Qt::Key_A);
    EXPECT_EQ(combo_.currentText(), "Black");
    EXPECT_TRUE(combo_.SearchTimer().isActive());
    EXPECT_EQ(combo_.SearchTimer().interval(), 1500);
    combo_.SearchTimerFired();
    EXPECT_EQ(combo_.SearchText(), "");
    QTest::keyClick(&combo_, Qt::Key_A);
    EXPECT_EQ(combo_.currentText(), "Apple");
}

TEST_F(FramedComboBoxList, TheWheelOnTheLastItemFiresNothingAndReadOnlyIgnoresWheelAndClicks) {
    int changes = 0;
    QObject::connect(&combo_, &QComboBox::currentIndexChanged, [&] { ++changes; });
    combo_.setCurrentIndex(3);
    changes = 0;
    Wheel(-120);
    EXPECT_EQ(combo_.currentIndex(), 3);
    EXPECT_EQ(changes, 0);
    Wheel(120);
    EXPECT_EQ(combo_.currentIndex(), 2);
    combo_.SetReadOnlyMode(true);
    Wheel(120);
    EXPECT_EQ(combo_.currentIndex(), 2);
    combo_.show();
    QTest::mouseClick(&combo_, Qt::LeftButton);
    EXPECT_FALSE(combo_.view()->isVisible());
    QTest::keyClick(&combo_, Qt::Key_B);
    EXPECT_EQ(combo_.currentIndex(), 2);
}

}  // namespace
}  // namespace vantrel
