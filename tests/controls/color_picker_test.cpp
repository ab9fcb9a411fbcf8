/*
 * Drives TColorBtn and its popup TColPickDlg with QTest mouse and key events in a shown window. It
 * covers opening by keyboard, the button's fixed height, the palette cells and their layout,
 * choosing a cell or the automatic colour, the colour dialog behind the Other button, and
 * placement near the screen bottom. Custom colours are stored through TRegistry in registry.ini
 * under a temporary VANTREL_HOME, so each test starts with nothing stored. After a popup closes,
 * Settle delivers pending deletions before Popup() is checked for null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "controls/editors/color_picker.h"
#include "controls/editors/custom_colors.h"
#include "gui_support/qt_printers.h"
#include "platform/registry_store.h"
#include "platform/scoped_environment.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

class ColorPicker : public ::testing::Test {
protected:
    // The button is a child of window_, which deletes it; the click callback only counts, so tests
    // can tell how many times a colour was taken.
    ColorPicker() {
        window_.resize(200, 100);
        button_ = new TColorBtn(&window_);
        button_->move(10, 10);
        button_->OnClick = [this](TColorBtn&) { ++clicks_; };
        window_.show();
    }

    TColPickDlg& Open() {
        QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(10, 10));
        // A click inside the button is expected to open the popup, which Popup() returns while it
        // is open.
        EXPECT_NE(button_->Popup(), nullptr);
        return *button_->Popup();
    }

    // Delivers posted DeferredDelete events, so widgets scheduled for deletion when a popup closes
    // are gone before the next check.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Answers the colour dialog once it runs: confirms the colour or cancels.
    static void AnswerColorDialog(std::optional<QColor> confirm) {
        // The modal dialog blocks the test's click until it is answered, so the answer is queued
        // as a zero timer that runs inside the dialog's own event loop.
        QTimer::singleShot(0, [confirm] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // ASSERT_NE here returns only from the lambda, leaving the dialog open if it is not a
            // QColorDialog.
            ASSERT_NE(dialog, nullptr);
            if (confirm) {
                dialog->setCurrentColor(*confirm);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
    }

    testing::TempFolder home_;
    // Declared after home_, so the folder exists before VANTREL_HOME points to it; destruction
    // runs in reverse, restoring the variable before the folder goes.
    testing::ScopedEnvironment environment_{"VANTREL_HOME", home_.Path().c_str()};
    QWidget window_;
    TColorBtn* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ColorPicker, TheKeyboardReachesAndOpensTheButton) {
    auto* before = new QLineEdit(&window_);
    before->show();
    QWidget::setTabOrder(before, button_);
    window_.activateWindow();
    // Tab only moves focus once the window is active, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button_);
    const std::pair<Qt::Key, Qt::KeyboardModifier> openers[] = {
        {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}};
    // Space, Alt+Down and F4 each open the popup, and Escape closes it without a choice, so
    // clicks_ stays 0.
    for (const auto& [key, modifiers] : openers) {
        QTest::keyClick(button_, key, modifiers);
        ASSERT_NE(button_->Popup(), nullptr) << key;
        QTest::keyClick(button_->Popup(), Qt::Key_Escape);
        Settle();
        EXPECT_EQ(button_->Popup(), nullptr);
    }
    EXPECT_EQ(clicks_, 0);
    // Return opens the popup, and a second Return inside it takes the colour shown.
    QTest::keyClick(button_, Qt::Key_Return);
    ASSERT_NE(button_->Popup(), nullptr);
    QTest::keyClick(button_->Popup(), Qt::Key_Return);
    EXPECT_EQ(clicks_, 1) << "Enter takes the colour shown";
}

TEST_F(ColorPicker, TheButtonKeepsItsHeightAndMinimumWidth) {
    button_->resize(30, 40);
    // The height is held at 21 and the width kept at 60 or more: 30×40 becomes 60×21, while a
    // width of 90 stays.
    EXPECT_EQ(button_->size(), QSize(60, 21));
    button_->resize(90, 10);
    EXPECT_EQ(button_->size(), QSize(90, 21));
}

TEST_F(ColorPicker, TheCellsHoldThePaletteAndTheActiveColourOpensDown) {
    button_->SetActiveColor(0x00FFFF);  // yellow, row 4
    TColPickDlg& popup = Open();
    EXPECT_EQ(popup.objectName(), "TColPickDlg");
    TColorPicker& picker = popup.ColorPicker1();
    EXPECT_EQ(picker.objectName(), "ColorPicker1");
    // Cells 1..kCellCount hold the palette in order; cell 0 carries an active colour that is not
    // in the palette, as the second half shows.
    for (int i = 1; i <= TColorPicker::kCellCount; ++i) EXPECT_EQ(picker.Cell(i).Color(), TColorPicker::Palette()[i - 1]);
    EXPECT_EQ(picker.Cell(1).geometry(), QRect(5, 30 - 22, 20, 20));  // no Automatic button: one row up
    // Cells step 20 pixels across 8 columns: cell 56 is in the seventh row and eighth column, at 5
    // + 7×20 = 145 across and 8 + 6×20 = 128 down.
    EXPECT_EQ(picker.Cell(56).geometry(), QRect(145, 150 - 22, 20, 20));
    EXPECT_TRUE(picker.Cell(28).isChecked());
    EXPECT_EQ(picker.Cell(28).Color(), 0x00FFFFu);
    QTest::keyClick(&popup, Qt::Key_Escape);
    Settle();

    button_->SetActiveColor(0x123456);
    TColorPicker& other = Open().ColorPicker1();
    EXPECT_TRUE(other.Cell(0).isChecked());
    EXPECT_EQ(other.Cell(0).Color(), 0x123456u);
    button_->Popup()->close();
    Settle();
}

TEST_F(ColorPicker, ACellClickChoosesItsColourAndClosesThePopup) {
    button_->IsAutomatic = true;
    button_->AutomaticColor = 0x0000FF;
    TColorPicker& picker = Open().ColorPicker1();
    // The palette puts 0xFF0000 in cell 31; clicking it must set that colour, close the popup and
    // fire OnClick once.
    QTest::mouseClick(&picker.Cell(31), Qt::LeftButton);
    Settle();
    EXPECT_EQ(button_->Popup(), nullptr);
    EXPECT_EQ(button_->ActiveColor(), 0xFF0000u);
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(button_->AutomaticChosen());
    TColorPicker& again = Open().ColorPicker1();
    // The Automatic button is there because IsAutomatic is set; choosing it gives AutomaticColor
    // and sets AutomaticChosen.
    QTest::mouseClick(&again.AutomaticButton(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
    EXPECT_EQ(button_->ActiveColor(), 0x0000FFu);
    EXPECT_TRUE(button_->AutomaticChosen());
}

TEST_F(ColorPicker, CancellingTheColourDialogKeepsThePopupOpen) {
    TColPickDlg& popup = Open();
    // The answer is queued before the click, because the click runs the dialog modally and returns
    // only once the dialog is answered.
    AnswerColorDialog(std::nullopt);
    QTest::mouseClick(&popup.ColorPicker1().OtherButton(), Qt::LeftButton, {}, QPoint(20, 10));
    Settle();
    ASSERT_NE(button_->Popup(), nullptr);
    EXPECT_TRUE(button_->Popup()->isVisible());
    EXPECT_EQ(clicks_, 0);
    // A cancel stores nothing, so registry.ini is never created.
    EXPECT_FALSE(std::filesystem::exists(home_ / "registry.ini"));
    button_->Popup()->close();
    Settle();
}

TEST_F(ColorPicker, AConfirmedColourClosesThePopupAndStoresTheCustomColours) {
    QColorDialog::setCustomColor(0, QColor(0xFF, 0x80, 0x00));
    TColPickDlg& popup = Open();
    AnswerColorDialog(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(&popup.ColorPicker1().OtherButton(), Qt::LeftButton, {}, QPoint(20, 10));
    Settle();
    EXPECT_EQ(button_->Popup(), nullptr);
    // QColor(0x12, 0x34, 0x56) comes back as 0x563412: red in the low byte and blue in the high
    // byte.
    EXPECT_EQ(button_->ActiveColor(), 0x563412u);
    EXPECT_EQ(clicks_, 1);
    // Nothing was stored before, so the dialog's colours all loaded as white.
    std::string expected = "[HKEY_CURRENT_USER\\SoftWare]\r\n";
    // One line per custom-colour slot 0..15, each value naming its slot's letter from A to P.
    for (int i = 0; i < 16; ++i) expected += std::to_string(i) + "=s:Color" + char('A' + i) + "\\x3dffffff\r\n";
    EXPECT_EQ(testing::ReadFileBytes(home_ / "registry.ini"), expected);
}

TEST_F(ColorPicker, StoredCustomColoursLoadAndBadOnesGiveWhite) {
    TCustomColors colors;
    colors.fill(clWhite);
    colors[0] = 0x563412;
    colors[15] = 0x0000FF;
    // An empty first argument is passed to both save and load; CustomColorLine shows a slot's text
    // is the letter, then the colour in six hex digits.
    SaveCustomColors("", colors);
    EXPECT_EQ(CustomColorLine(0, 0x563412), "ColorA=563412");
    EXPECT_EQ(LoadCustomColors(""), colors);
    TRegistry registry;
    // false opens the key without creating it, so the save above must have made it.
    ASSERT_TRUE(registry.OpenKey("SoftWare", false));
    // Three damaged slots: slot 3 has only five digits, slot 4 names letter A instead of its own,
    // and slot 5 is deleted. All three must load as white, while slot 15 keeps its colour.
    registry.WriteString("3", "ColorD=12345");
    registry.WriteString("4", "ColorA=123456");
    registry.DeleteValue("5");
    const TCustomColors loaded = LoadCustomColors("");
    EXPECT_EQ(loaded[3], clWhite);
    EXPECT_EQ(loaded[4], clWhite);
    EXPECT_EQ(loaded[5], clWhite);
    EXPECT_EQ(loaded[15], 0x0000FFu);
}

TEST_F(ColorPicker, ThePopupOpensHigherNearTheScreenBottom) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Places the window 100 pixels from the screen's right and bottom edges, so the popup cannot
    // open below the button; it is expected 199 pixels above the point under the button, with its
    // right edge on the screen's.
    window_.move(screen.right() + 1 - 100, screen.bottom() + 1 - 100);
    TColPickDlg& popup = Open();
    const QPoint below = button_->mapToGlobal(QPoint(0, button_->height()));
    EXPECT_EQ(popup.y(), below.y() - 199);
    EXPECT_EQ(popup.geometry().right(), screen.right());
    popup.close();
    Settle();
}

}  // namespace
}  // namespace vantrel
