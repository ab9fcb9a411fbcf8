/*
 * Tests TQsCustomComboBox, a framed combo box with type-ahead completion, driven by key clicks on
 * its line edit or on the box itself. The fixture adds four items, two starting with A and two
 * with B, clears the selection and counts OnTypeAheadMatch calls. A derived fixture repeats this
 * in the drop-down list style, where keys search the item texts until a 1500 ms timer clears the
 * search. Cases cover completion, keeping typed case, the rules when free text editing is off,
 * data handed over on removal, read-only colour and painting, focus and Return handling, the
 * dropped list's width, and wheel steps.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "controls/views/custom_combo_box.h"
#include "gui_support/scoped_beep_counter.h"
#include "gui_support/send_wheel.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

class FramedComboBox : public ::testing::Test {
protected:
    // The default argument lets FramedComboBoxList reuse this setup with another style. lineEdit()
    // exists only in editable styles, so the clear is guarded.
    explicit FramedComboBox(TQsComboBoxStyle style = TQsComboBoxStyle::csDropDown) {
        combo_.SetStyle(style);
        combo_.addItems({"Apple", "About", "Blue", "Black"});
        combo_.setCurrentIndex(-1);
        combo_.OnTypeAheadMatch = [this] { ++matches_; };
        if (combo_.lineEdit()) combo_.lineEdit()->clear();
    }
    QLineEdit& Edit() { return *combo_.lineEdit(); }
    void Wheel(int delta) { testing::SendWheel(combo_, delta); }

    TQsCustomComboBox combo_;
    int matches_ = 0;
};

TEST_F(FramedComboBox, TypingCompletesToTheFirstItemAndSelectsTheTail) {
    // The letter a completes to the first match, Apple, and the untyped tail is selected. Then b
    // makes the search ab, which matches About.
    QTest::keyClick(&Edit(), Qt::Key_A);
    EXPECT_EQ(Edit().text(), "Apple");
    EXPECT_EQ(Edit().selectedText(), "pple");
    QTest::keyClick(&Edit(), Qt::Key_B);
    EXPECT_EQ(Edit().text(), "About");
    EXPECT_EQ(Edit().selectedText(), "out");
    EXPECT_EQ(matches_, 2);
}

TEST_F(FramedComboBox, KeepTypedCaseKeepsTheLettersAsTyped) {
    // The typed ab keeps its lower case, and only the tail comes from the item, giving about.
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

// Backspace shortens the search from ab to a, which completes to Apple again. A second Backspace
// empties the text and clears the current index.
TEST_F(FramedComboBox, BackspaceCompletesTheShorterTextAgain) {
    QTest::keyClicks(&Edit(), "ab");
    ASSERT_EQ(Edit().text(), "About");
    QTest::keyClick(&Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit().text(), "Apple");
    EXPECT_EQ(Edit().selectedText(), "pple");
    QTest::keyClick(&Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit().text(), "");
    EXPECT_EQ(combo_.currentIndex(), -1);
}

TEST_F(FramedComboBox, ATextSetByOtherMeansIsTheNewSearchText) {
    QTest::keyClick(&Edit(), Qt::Key_A);
    // Setting an empty text resets the search, so z alone matches nothing and stays as free text.
    combo_.setEditText("");
    QTest::keyClick(&Edit(), Qt::Key_Z);
    EXPECT_EQ(Edit().text(), "z");
    // setEditText is completed like typing: bl becomes Blue. SetTextQuietly keeps bl as it is, and
    // neither call fires OnTypeAheadMatch.
    combo_.setEditText("bl");
    EXPECT_EQ(Edit().text(), "Blue");
    EXPECT_EQ(Edit().selectedText(), "ue");
    combo_.SetTextQuietly("bl");
    EXPECT_EQ(Edit().text(), "bl");
    EXPECT_EQ(matches_, 1) << "only the typed letter fired";
}

TEST_F(FramedComboBox, WithoutFreeTextEditingPasteCutInsertAndDeleteChangeNothing) {
    QApplication::clipboard()->setText("ab");
    combo_.SetFreeTextEditing(false);
    QTest::keyClick(&Edit(), Qt::Key_A);
    ASSERT_EQ(Edit().text(), "Apple");
    // With free text editing off, the text must stay a completed item: paste, cut, both Insert
    // keys and Delete all leave Apple with its tail selected.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_V, Qt::ControlModifier},
                                                              {Qt::Key_X, Qt::ControlModifier},
                                                              {Qt::Key_Insert, Qt::ShiftModifier},
                                                              {Qt::Key_Insert, Qt::NoModifier},
                                                              {Qt::Key_Delete, Qt::NoModifier}};
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(&Edit(), key, modifiers);
        EXPECT_EQ(Edit().text(), "Apple") << key;
        EXPECT_EQ(Edit().selectedText(), "pple") << key;
    }
}

TEST_F(FramedComboBox, APasteIsCompleted) {
    QApplication::clipboard()->setText("ab");
    // A pasted ab is completed just like typed letters.
    QTest::keyClick(&Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit().text(), "About");
    EXPECT_EQ(Edit().selectedText(), "out");
}

TEST_F(FramedComboBox, RemovedItemsHandTheirDataOver) {
    std::vector<int> deleted;
    combo_.OnDeleteItemData = [&](const QVariant& data) { deleted.push_back(data.toInt()); };
    // Only the item added with data 7 reports its data on removal. Apple, at index 0, carries
    // none, so the callback is not called for it.
    combo_.addItem("With data", 7);
    combo_.removeItem(4);
    combo_.removeItem(0);
    EXPECT_EQ(deleted, std::vector<int>{7});
}

TEST_F(FramedComboBox, ReadOnlyTakesItsOwnColour) {
    // Read-only mode switches the frame colour to the configured one, and leaving it restores
    // clWindow.
    combo_.SetReadOnlyModeColor(clRed);
    combo_.SetReadOnlyMode(true);
    EXPECT_EQ(combo_.Framing().Color(), clRed);
    combo_.SetReadOnlyMode(false);
    EXPECT_EQ(combo_.Framing().Color(), clWindow);
}

TEST(FramedComboBoxFocus, LeavingWithATextThatIsNoItemIsReported) {
    QWidget form;
    auto* combo = new TQsCustomComboBox(&form);
    combo->SetStyle(TQsComboBoxStyle::csDropDown);
    combo->addItems({"Apple", "About"});
    int notInList = 0;
    combo->OnTextNotInList = [&] { ++notInList; };
    auto* next = new QLineEdit(&form);
    next->move(0, 40);
    form.show();
    QApplication::setActiveWindow(&form);
    // Leaving with Apple, which is an item, reports nothing, while leaving with zz reports once.
    // The test is skipped where the platform gives no focus.
    for (const char* text : {"Apple", "zz"}) {
        combo->setFocus();
        if (!combo->hasFocus()) GTEST_SKIP() << "no focus on this platform";
        combo->SetTextQuietly(text);
        next->setFocus();
    }
    EXPECT_EQ(notInList, 1);
}

TEST_F(FramedComboBox, ClosingTheListTellsWhetherItemWasChosen) {
    int ok = 0, cancel = 0;
    combo_.OnSelEndOk = [&] { ++ok; };
    combo_.OnSelEndCancel = [&] { ++cancel; };
    combo_.show();
    combo_.showPopup();
    // Escape closes the list with one cancel. Return on the third item gives one ok and selects
    // Blue. The extra event pass checks that no late cancel follows the close by Return.
    QTest::keyClick(combo_.view(), Qt::Key_Escape);
    QTRY_COMPARE(cancel, 1);
    combo_.showPopup();
    combo_.view()->setCurrentIndex(combo_.model()->index(2, 0));
    QTest::keyClick(combo_.view(), Qt::Key_Return);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(combo_.currentText(), "Blue");
    QCoreApplication::processEvents();
    EXPECT_EQ(cancel, 1);
}

TEST_F(FramedComboBox, TheDroppedListFitsItsItemsOrTakesTheGivenWidth) {
    combo_.addItem("an item far wider than the combo itself");
    combo_.resize(100, combo_.sizeHint().height());
    combo_.show();
    // Measures the popup's window: wide enough for the long text plus 8 pixels, and never narrower
    // than the combo's 100 once that item is shortened. A set drop-down width, even 60, is used
    // exactly.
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
    const QRect button = combo_.ButtonRect();
    // Each check grabs the widget into an image. With flat buttons, a pixel just inside the button
    // matches the frame colour while the arrow at the centre does not. Read-only makes the centre
    // match as well.
    const auto pixel = [&](QPoint point) { return combo_.grab().toImage().pixelColor(point); };
    const auto background = [&] { return ToQColor(combo_.Framing().Color()); };
    combo_.SetFlatButtons(true);
    EXPECT_EQ(pixel(button.topLeft() + QPoint(1, 1)), background()) << "no button face while not hot";
    EXPECT_NE(pixel(button.center()), background()) << "the arrow is drawn";
    combo_.SetReadOnlyMode(true);
    EXPECT_EQ(pixel(button.center()), background()) << "read-only hides the button";
}

TEST(FramedComboBoxKeys, EnterMovesTheFocusOnlyWhenAskedAndTheListIsClosed) {
    // In both styles, Return goes to the line edit where one exists, and to the box otherwise.
    // Focus moves to the next edit only when SetEnterMovesFocus is on, and the cue text shows as
    // the placeholder of that same widget.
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

// The same four-item setup in the drop-down list style, which has no line edit.
class FramedComboBoxList : public FramedComboBox {
protected:
    FramedComboBoxList() : FramedComboBox(TQsComboBoxStyle::csDropDownList) {}
};

TEST_F(FramedComboBoxList, KeysSearchTogetherUntilTheTimerClearsTheSearch) {
    // Keys build one search text: b picks Blue, then l and a extend it to bla and pick Black, with
    // the timer running at 1500 ms. Firing the timer by hand clears the search, so a starts again
    // at Apple.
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
    // On the last item a wheel step down (delta -120) changes nothing and emits no signal. A step
    // up (+120) moves up one item, and three deltas of 40 add up to one notch of 120.
    combo_.setCurrentIndex(3);
    changes = 0;
    Wheel(-120);
    EXPECT_EQ(combo_.currentIndex(), 3);
    EXPECT_EQ(changes, 0);
    Wheel(120);
    EXPECT_EQ(combo_.currentIndex(), 2);
    for (int event = 0; event < 3; ++event) Wheel(40);
    EXPECT_EQ(combo_.currentIndex(), 1) << "a touchpad's small deltas add up to a notch";
    // Read-only ignores the wheel, mouse clicks (no list opens) and search keys, so the index
    // stays at 1.
    combo_.SetReadOnlyMode(true);
    Wheel(120);
    EXPECT_EQ(combo_.currentIndex(), 1);
    combo_.show();
    QTest::mouseClick(&combo_, Qt::LeftButton);
    EXPECT_FALSE(combo_.view()->isVisible());
    QTest::keyClick(&combo_, Qt::Key_B);
    EXPECT_EQ(combo_.currentIndex(), 1);
}

}  // namespace
}  // namespace vantrel
