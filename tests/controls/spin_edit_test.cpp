/*
 * Tests TDRWSpinEdit, an edit whose number is shown as an integer, in hex or as a float. It is
 * driven through its setters, typed keys and synthetic focus events. The fixture counts OnChange
 * and OnTopClick calls, so tests can tell a real step from a press against the maximum. Cases
 * cover how values are written and read for each value type, clamping to MinValue..MaxValue,
 * saturation at the int64 limits, and key filtering with beeps counted by ScopedBeepCounter. They
 * also cover the read-only and editor-disabled modes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <limits>

#include "controls/editors/spin_edit.h"
#include "gui_support/qt_printers.h"
#include "gui_support/scoped_beep_counter.h"

namespace vantrel {
namespace {

class SpinEdit : public ::testing::Test {
protected:
    // The handlers are set once here. Tests that count changes reset changes_ after their setup
    // calls, so only the keys under test are counted.
    SpinEdit() {
        edit_.OnChange = [this](TDRWSpinEdit&) { ++changes_; };
        edit_.OnTopClick = [this](TDRWSpinEdit&) { ++topClicks_; };
    }

    TDRWSpinEdit edit_;
    int changes_ = 0;
    int topClicks_ = 0;
};

struct WriteCase {
    TValueType type;
    double value;
    const char* text;
};

TEST_F(SpinEdit, ValuesAreWrittenInTheValueTypesForm) {
    // Integers round half to even: 2.5 becomes 2 and 3.5 becomes 4. Values past the int64 range
    // saturate at its limits. Hex is written in upper case with no prefix, and floats with two
    // decimals.
    const WriteCase cases[] = {
        {TValueType::vtInteger, 2.5, "2"},
        {TValueType::vtInteger, 3.5, "4"},
        {TValueType::vtInteger, -7, "-7"},
        {TValueType::vtInteger, 1e30, "9223372036854775807"},
        {TValueType::vtInteger, -1e30, "-9223372036854775808"},
        {TValueType::vtHex, 255, "FF"},
        {TValueType::vtHex, 0, "0"},
        {TValueType::vtFloat, 1.5, "1.50"},
        {TValueType::vtFloat, -0.25, "-0.25"},
        {TValueType::vtInteger, 1000000000, "1000000000"},  // MinValue = MaxValue: no clamping
    };
    for (const WriteCase& test : cases) {
        edit_.SetValueType(test.type);
        edit_.SetValue(test.value);
        EXPECT_EQ(edit_.text(), test.text) << test.value;
    }
}

TEST_F(SpinEdit, TextsReadInTheValueTypeAndSaturate) {
    // With MinValue at -3.7, an empty or unreadable text reads as -3.
    edit_.SetMinValue(-3.7);
    edit_.SetMaxValue(10);
    edit_.SetValueType(TValueType::vtHex);
    // Hex reading accepts lower case, and reading does not clamp: ff gives 255 although MaxValue
    // is 10.
    edit_.setText("ff");
    EXPECT_EQ(edit_.GetValue(), 255);
    edit_.setText("");
    EXPECT_EQ(edit_.GetValue(), -3);  // MinValue truncated towards zero
    edit_.SetValueType(TValueType::vtInteger);
    // An integer text too large for int64 saturates at its maximum.
    edit_.setText("99999999999999999999999");
    EXPECT_EQ(edit_.GetAsInteger(), std::numeric_limits<int64_t>::max());
    edit_.setText("12abc");
    EXPECT_EQ(edit_.GetValue(), -3);
    EXPECT_EQ(edit_.text(), "12abc");  // an unreadable text is left as it is
    edit_.SetValueType(TValueType::vtFloat);
    // A float text keeps 1e30 as a double, but GetAsInteger saturates at the int64 limits in both
    // directions.
    edit_.setText("1e30");
    EXPECT_EQ(edit_.GetValue(), 1e30);
    EXPECT_EQ(edit_.GetAsInteger(), std::numeric_limits<int64_t>::max());
    edit_.setText("-1e30");
    EXPECT_EQ(edit_.GetAsInteger(), std::numeric_limits<int64_t>::min());
    // SetValue clamps: 100 becomes MaxValue 10, written in float form.
    edit_.SetValue(100);
    EXPECT_EQ(edit_.text(), "10.00");
}

TEST_F(SpinEdit, ChangingTheTypeKeepsTheValueAndRoundsTheIncrement) {
    // Switching from float to integer writes 2.5 again as 2, rounding half to even. The increment
    // of 0.4 becomes 1 rather than 0.
    edit_.SetValueType(TValueType::vtFloat);
    edit_.SetIncrement(0.4);
    edit_.SetValue(2.5);
    edit_.SetValueType(TValueType::vtInteger);
    EXPECT_EQ(edit_.text(), "2");
    EXPECT_EQ(edit_.Increment(), 1);
}

TEST_F(SpinEdit, UpAtTheMaximumFiresTopClickButNoChange) {
    // From 4, Up reaches 5 with one change and one top click. Up again at 5 fires another top
    // click but no change, and Down still steps back to 4.
    edit_.SetMinValue(0);
    edit_.SetMaxValue(5);
    edit_.SetValue(4);
    changes_ = 0;
    QTest::keyClick(&edit_, Qt::Key_Up);
    EXPECT_EQ(edit_.text(), "5");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(topClicks_, 1);
    QTest::keyClick(&edit_, Qt::Key_Up);
    EXPECT_EQ(edit_.text(), "5");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(topClicks_, 2);
    QTest::keyClick(&edit_, Qt::Key_Down);
    EXPECT_EQ(edit_.text(), "4");
}

TEST_F(SpinEdit, TypingIsFilteredByTheValueType) {
    testing::ScopedBeepCounter beeps;
    // For a float, -1.5e3 passes. The second dot and the x are refused with a beep each, and a
    // second exponent letter E is refused too.
    edit_.SetValueType(TValueType::vtFloat);
    edit_.clear();
    QTest::keyClicks(&edit_, "-1.5e3.x");
    EXPECT_EQ(edit_.text(), "-1.5e3");
    EXPECT_EQ(beeps.Count(), 2);  // the second "." and the "x"
    QTest::keyClicks(&edit_, "E");
    EXPECT_EQ(beeps.Count(), 3);
    // Hex accepts a and F in either case and refuses g, leaving the text as aF.
    edit_.SetValueType(TValueType::vtHex);
    edit_.clear();
    QTest::keyClicks(&edit_, "aFg");
    EXPECT_EQ(edit_.text(), "aF");
}

TEST_F(SpinEdit, WithoutEditorEnabledDigitsBeepAndEnterReachesTheDefaultButton) {
    testing::ScopedBeepCounter beeps;
    QDialog dialog;
    auto* edit = new TDRWSpinEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    int accepted = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++accepted; });
    // With the editor disabled, the digits 1 and 2 and the Backspace each beep, three beeps in
    // all, and the text stays 0. Return is not consumed, so the dialog's default button is
    // clicked.
    edit->SetEditorEnabled(false);
    dialog.show();
    edit->setFocus();
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(beeps.Count(), 3);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    QApplication::clipboard()->setText("77");
    edit->selectAll();
    // Paste is refused while the editor is disabled and works once it is enabled again.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "0");
    edit->SetEditorEnabled(true);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "77");
}

TEST_F(SpinEdit, LeavingTheEditClampsTheText) {
    QWidget window;
    auto* edit = new TDRWSpinEdit(&window);
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    edit->setText("42");
    // A synthetic FocusOut sent directly runs the leave handling without moving real focus; 42 is
    // clamped to MaxValue 10.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &leave);
    EXPECT_EQ(edit->text(), "10");
    edit->setText("abc");  // reads as MinValue, inside the range: left alone
    QApplication::sendEvent(edit, &leave);
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(SpinEdit, AReadOnlyEditBeepsInsteadOfStepping) {
    testing::ScopedBeepCounter beeps;
    // Read-only: UpClick does not step and does not fire OnTopClick. It beeps once instead.
    edit_.setReadOnly(true);
    edit_.UpClick();
    EXPECT_EQ(edit_.text(), "0");
    EXPECT_EQ(topClicks_, 0);
    EXPECT_EQ(beeps.Count(), 1);
}

}  // namespace
}  // namespace vantrel
