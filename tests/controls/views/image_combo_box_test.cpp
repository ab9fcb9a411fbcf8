/*
 * Checks the image combo box against a fixture of three items, "one", "two" and "three". The tests
 * cover its button area in read-only mode, the deletion callback, preparing items before they are
 * drawn, caption lookup, and fixed and automatic item height.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/views/image_combo_box.h"
#include "qt_support/system_colors.h"

namespace vantrel {
namespace {

class ImageComboBoxItems : public ::testing::Test {
protected:
    ImageComboBoxItems() {
        for (const char* caption : {"one", "two", "three"}) combo_.AddItem(caption, -1, 0);
        combo_.resize(160, 24);
    }

    TQsCustomImageComboBox combo_;
};

TEST_F(ImageComboBoxItems, ReadOnlyLeavesTheButtonsPlaceOneColour) {
    for (const bool flat : {false, true}) {
        combo_.SetFlatButtons(flat);
        combo_.SetReadOnlyMode(true);
        const QImage picture = combo_.grab().toImage();
        const QRect button = combo_.ButtonRect();
        const QColor background = ToQColor(combo_.Framing().Color());
        int others = 0;
        // Counts the pixels inside the button rectangle that differ from the framing colour; any
        // such pixel means the button is still drawn.
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x) others += picture.pixelColor(x, y) != background;
        EXPECT_EQ(others, 0) << flat;
    }
}

TEST_F(ImageComboBoxItems, DeleteAndClearTellEveryItemTheLastFirst) {
    QStringList deleted;
    combo_.OnDeleteItem = [&](const TQsImageComboBoxItem& item) { deleted << item.Caption; };
    combo_.AddItem("four", -1, 1);
    // Delete(1) removes "two" and reports only it; later items shift down, so index 1 then holds
    // "three".
    combo_.Delete(1);
    EXPECT_EQ(deleted, QStringList{"two"});
    EXPECT_EQ(combo_.itemText(1), "three");
    deleted.clear();
    // Clear reports every remaining item from the last to the first, after which both the combo's
    // count and its own item list are empty.
    combo_.Clear();
    EXPECT_EQ(deleted, (QStringList{"four", "three", "one"}));
    EXPECT_EQ(combo_.count(), 0);
    EXPECT_EQ(combo_.ItemCount(), 0);
}

TEST_F(ImageComboBoxItems, ItemsArePreparedBeforeTheyAreDrawnAndFindableByCaption) {
    QStringList prepared;
    combo_.OnPrepareItem = [&](TQsImageComboBoxItem& item) { prepared << item.Caption; };
    QPixmap pixmap(100, 20);
    QPainter painter(&pixmap);
    // Drawing index 2 prepares only that item, just before it is drawn.
    combo_.DrawItem(painter, pixmap.rect(), 2, false, false);
    EXPECT_EQ(prepared, QStringList{"three"});
    // Lookup by caption ignores case.
    EXPECT_EQ(combo_.IndexOfText("TWO"), 1);
    EXPECT_EQ(combo_.ItemOf(2).Caption, "three");
}

TEST_F(ImageComboBoxItems, AFixedItemHeightStaysWhenTheFontChanges) {
    // A fixed height of 30 ignores the larger font.
    combo_.SetItemHeight(30);
    QFont bigger = combo_.font();
    bigger.setPixelSize(40);
    combo_.setFont(bigger);
    EXPECT_EQ(combo_.ItemHeight(), 30);
    // Automatic height follows the 40 px font, so it must reach at least 44.
    combo_.SetAutoItemHeight(true);
    EXPECT_GE(combo_.ItemHeight(), 44);
}

}  // namespace
}  // namespace vantrel
