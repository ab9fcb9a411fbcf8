/*
 * Tests TDWFontComboBox against the named font families installed on the machine, asserting first
 * that they are present. It checks case-insensitive selection by name with one OnChange per real
 * change, and clearing on unknown names while typed names are kept in drop-down style. It also
 * covers sorted and filtered family lists, item height and glyph drawing, and families offered by
 * several foundries.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "controls/editors/font_combo_box.h"
#include "gui_support/qt_printers.h"

namespace vantrel {
namespace {

class FontComboBox : public ::testing::Test {
protected:
    // Each OnChange adds one to changes_, so tests count how often the selection actually changed.
    FontComboBox() { combo_.OnChange = [this](TDWFontComboBox&) { ++changes_; }; }

    TDWFontComboBox combo_;
    int changes_ = 0;
};

TEST_F(FontComboBox, AFontNameInAnotherCaseSelectsTheListedFamilyOnce) {
    ASSERT_GE(combo_.findText("DejaVu Sans"), 0) << "fonts-dejavu-core is installed by scripts/install-deps";
    // A name in another case picks the listed spelling, and setting that family again fires no
    // further change.
    combo_.SetFontName("dejavu sans");
    EXPECT_EQ(combo_.GetFontName(), "DejaVu Sans");
    EXPECT_EQ(changes_, 1);
    combo_.SetFontName("DejaVu Sans");
    EXPECT_EQ(changes_, 1);
}

TEST_F(FontComboBox, AnUnknownNameClearsTheSelectionAndStillFires) {
    combo_.SetFontName("DejaVu Sans");
    combo_.SetFontName("No Such Family");
    // An unknown name leaves no item selected and an empty name, yet still counts as a change; in
    // csDropDown style a typed name is kept as the text.
    EXPECT_EQ(combo_.currentIndex(), -1);
    EXPECT_EQ(combo_.GetFontName(), "");
    EXPECT_EQ(changes_, 2);
    combo_.SetStyle(TOwnerDrawComboStyle::csDropDown);
    combo_.SetFontName("Typed Family");
    EXPECT_EQ(combo_.GetFontName(), "Typed Family");
    EXPECT_EQ(changes_, 3);
}

TEST_F(FontComboBox, FamiliesAreSortedMarkedAndFiltered) {
    ASSERT_GT(combo_.count(), 0);
    // Strictly increasing without regard to case, so the list is sorted and no name appears twice.
    for (int i = 1; i < combo_.count(); ++i)
        EXPECT_LT(combo_.itemText(i - 1).compare(combo_.itemText(i), Qt::CaseInsensitive), 0) << i;
    const int dejaVu = combo_.findText("DejaVu Sans");
    EXPECT_EQ(combo_.ItemFontType(dejaVu), TRUETYPE_FONTTYPE | kOwnFaceMark);
    combo_.SetOptions(foFixedPitchOnly);
    EXPECT_EQ(combo_.findText("DejaVu Sans"), -1);
    EXPECT_GE(combo_.findText("DejaVu Sans Mono"), 0);
    // Asking for only OEM fonts and no OEM fonts at once leaves nothing. The printer device alone
    // also lists nothing here, while both devices bring the screen fonts back.
    combo_.SetOptions(foOEMFontsOnly | foNoOEMFonts);
    EXPECT_EQ(combo_.count(), 0);
    combo_.SetOptions(0);
    combo_.SetDevice(TFontDevice::fdPrinter);
    EXPECT_EQ(combo_.count(), 0);
    combo_.SetDevice(TFontDevice::fdBoth);
    EXPECT_GE(combo_.findText("DejaVu Sans"), 0);
}

TEST_F(FontComboBox, ItemsAreAtLeastTheGlyphHighAndShowTheMark) {
    QFont small = combo_.font();
    small.setPixelSize(6);
    combo_.setFont(small);
    // Shrinking the font to 6 pixels does not bring items below 11 pixels.
    EXPECT_EQ(combo_.GetItemHeight(), 11);
    EXPECT_EQ(TDWFontComboBox::TrueTypeGlyph().size(), QSize(20, 12));
    EXPECT_EQ(TDWFontComboBox::DeviceGlyph().size(), QSize(20, 12));
    QImage image(200, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The painter is scoped so that painting on the image ends before its pixels are read.
        combo_.DrawItem(painter, QRect(0, 0, 200, 16), combo_.findText("DejaVu Sans"), false);
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(128, 128, 128));  // the outline mark's top bar
}

TEST_F(FontComboBox, AFamilyFromSeveralFoundriesIsListedOnceByItsName) {
    QStringList byFoundry;
    // Qt names a family found with several foundries as "Family [Foundry]", so the names ending in
    // ']' are those families.
    for (const QString& family : QFontDatabase::families())
        if (family.endsWith(']')) byFoundry << family;
    ASSERT_FALSE(byFoundry.isEmpty()) << "fonts-urw-base35 (scripts/install-deps) has families from several foundries";
    QStringList listed;
    for (int i = 0; i < combo_.count(); ++i) listed << combo_.itemText(i);
    for (const QString& family : byFoundry) {
        // The name before " [" must be listed exactly once, and the bracketed form not at all.
        const QString name = family.left(family.lastIndexOf(" ["));
        EXPECT_FALSE(listed.contains(family)) << family.toStdString();
        EXPECT_EQ(listed.count(name), 1) << name.toStdString();
    }
}

}  // namespace
}  // namespace vantrel
