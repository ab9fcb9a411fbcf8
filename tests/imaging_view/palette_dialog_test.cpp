/*
 * Tests the palette picker. The fixture gives it 256 entries, entry i having blue i, green 255 - i
 * and red 7, laid out 32 per row in 16-pixel cells over eight rows with the cancel button below.
 * Selection follows the pointer or the arrow keys. A click or Enter picks the selected entry,
 * Execute returns whether a colour was picked, and ChosenColor gives it with red in the low byte,
 * then green, then blue.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "imaging_view/palette_dialog.h"

namespace vantrel {
namespace {

class PaletteDialog : public ::testing::Test {
protected:
    PaletteDialog() {
        // Each index has its own blue and green, so a drawn cell can be matched to its entry.
        for (int i = 0; i < 256; ++i) colors_.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
        dialog_.SetPalette(colors_, 256);
    }
    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, dialog_.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog_, &move);
    }
    std::vector<TBGRPixel> colors_;
    TZozozUdPaletteDialog dialog_;
};

// Eight rows of 16 pixels end at y 128, and the cancel button sits at (4, 136). The last cell,
// column 31 row 7, is index 255. Entry 229 at column 5 row 7 fills its cell's middle, the cell's
// corner pixel is white, and row 8 below the grid looks different.
TEST_F(PaletteDialog, TheGridHasEightRowsAboveTheCancelButton) {
    const QPushButton& cancel = *dialog_.findChild<QPushButton*>("CancelButton");
    EXPECT_EQ(cancel.pos(), QPoint(4, 136));
    // No empty band below the button or right of the grid.
    EXPECT_LE(dialog_.height() - cancel.geometry().bottom(), 10);
    EXPECT_LE(dialog_.width() - 32 * 16, 10);
    EXPECT_EQ(dialog_.IndexAt({16 * 31 + 8, 16 * 7 + 8}), 255);
    const QImage shot = dialog_.grab().toImage();
    EXPECT_EQ(shot.pixelColor(16 * 5 + 8, 16 * 7 + 8), QColor(7, 255 - (7 * 32 + 5), 7 * 32 + 5));
    EXPECT_EQ(shot.pixelColor(16 * 5 + 1, 16 * 7 + 1), QColor(Qt::white));
    EXPECT_NE(shot.pixelColor(16 * 5 + 8, 16 * 8 + 8), shot.pixelColor(16 * 5 + 8, 16 * 7 + 8));
}

// X 16 * 32 + 4 lies past column 31, so the column carries into the next row: 0 * 32 + 32 = 32.
// Column 33 in row 7 would be 7 * 32 + 33 = 257, beyond the count, so the selection stays 32.
TEST_F(PaletteDialog, PointerRightOfTheLastColumnSelectsInTheNextRow) {
    MoveTo({16 * 32 + 4, 4});
    EXPECT_EQ(dialog_.Selected(), 32);
    MoveTo({16 * 33 + 4, 16 * 7 + 4});  // index 257: beyond the count, nothing changes
    EXPECT_EQ(dialog_.Selected(), 32);
}

// The count is the smallest of the count given, the number of entries passed and 256. Ten entries
// with 300 give 10, and 400 entries with 400 give 256.
TEST_F(PaletteDialog, CountIsCutToTheEntriesGivenAnd256) {
    dialog_.SetPalette(std::span(colors_).first(10), 300);
    EXPECT_EQ(dialog_.Count(), 10);
    std::vector<TBGRPixel> many(400);
    dialog_.SetPalette(many, 400);
    EXPECT_EQ(dialog_.Count(), 256);
}

// The clicks run from a timer inside Execute's modal loop. A click before any move picks nothing
// and leaves the dialog open. After moving to column 3 of row 1, index 35, the click picks that
// entry.
TEST_F(PaletteDialog, ClickPicksTheSelectedColour) {
    QTimer::singleShot(0, &dialog_, [this] {
        QTest::mouseClick(&dialog_, Qt::LeftButton, {}, {4, 4});  // nothing selected yet: no pick
        EXPECT_TRUE(dialog_.isVisible());
        MoveTo({16 * 3 + 4, 16 + 4});
        QTest::mouseClick(&dialog_, Qt::LeftButton, {}, {16 * 3 + 4, 16 + 4});
    });
    ASSERT_TRUE(dialog_.Execute());
    const TBGRPixel& chosen = colors_[35];
    EXPECT_EQ(dialog_.ChosenColor(), uint32_t{chosen.r} | uint32_t{chosen.g} << 8 | uint32_t{chosen.b} << 16);
}

// With a count of 40, Left and Up stay at 0, Right gives 1, and Down adds 32 to reach 33. Another
// Down would reach 65, so it stops at the last entry, 39; Left then gives 38, and Enter picks it.
TEST_F(PaletteDialog, ArrowKeysMoveTheSelectionWithinTheEntriesAndEnterPicksIt) {
    dialog_.SetPalette(colors_, 40);
    QTimer::singleShot(0, &dialog_, [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
        ASSERT_EQ(QApplication::focusWidget(), &dialog_);  // the grid takes the keys first
        const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Left, 0},  {Qt::Key_Up, 0},    {Qt::Key_Right, 1},
                                                 {Qt::Key_Down, 33}, {Qt::Key_Down, 39}, {Qt::Key_Left, 38}};
        for (const auto& [key, selected] : steps) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(dialog_.Selected(), selected) << key;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(dialog_.Execute());
    const TBGRPixel& chosen = colors_[38];
    EXPECT_EQ(dialog_.ChosenColor(), uint32_t{chosen.r} | uint32_t{chosen.g} << 8 | uint32_t{chosen.b} << 16);
}

// Cancel and closing the window both make Execute false, and ChosenColor stays 0.
TEST_F(PaletteDialog, CancelAndTheCloseBoxAnswerFalse) {
    QTimer::singleShot(0, &dialog_, [this] { dialog_.findChild<QPushButton*>("CancelButton")->click(); });
    EXPECT_FALSE(dialog_.Execute());
    QTimer::singleShot(0, &dialog_, [this] { dialog_.close(); });
    EXPECT_FALSE(dialog_.Execute());
    EXPECT_EQ(dialog_.ChosenColor(), 0u);
}

}  // namespace
}  // namespace vantrel
