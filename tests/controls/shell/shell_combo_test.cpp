/*
 * Tests the shell combo box, which shows the path to a shell folder as indented entries and keeps
 * a TQsShellList in step, and the locator that stores a folder as a byte stream. The locator holds
 * either an id list or a special-folder number and calls its change callback only when its value
 * changes. The fixture links a combo to a list through SetShellList. The list's folder sets the
 * combo's entries and current index, and GoUp, activation, typed letters and wheel notches move
 * the list in return. Popup tests check where the dropped list sits against the screen's available
 * geometry.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "controls/shell/shell_combo.h"
#include "platform/errors.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "gui_support/send_wheel.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// A stream written by one locator reads back into another and writes out the same bytes. This
// holds for a path, for a special folder and for the cleared state.
TEST(ShellCombo, LocatorStreamsRoundTripByteForByte) {
    testing::ShellTestHome home;
    int changes = 0;
    TQsShellLocator locator([&] { ++changes; });
    locator.SetPathName(home.Work().string());
    const Bytes byList = locator.WriteStream();
    TQsShellLocator read;
    read.ReadStream(byList);
    EXPECT_EQ(read.WriteStream(), byList);
    EXPECT_EQ(read.GetPathName(), home.Work().string());

    locator.SetSpecialFolder(kCsidlPersonal);
    const Bytes bySpecial = locator.WriteStream();
    // The special-folder stream is compared byte for byte, so any change to its layout shows up
    // here.
    EXPECT_EQ(bySpecial, (Bytes{1, 5}));
    read.ReadStream(bySpecial);
    EXPECT_EQ(read.WriteStream(), bySpecial);

    // Clear empties both the id list and the path. The stream of a cleared locator reads back as
    // special folder 0.
    locator.Clear();
    EXPECT_TRUE(locator.GetIdList().IsNil());
    EXPECT_EQ(locator.GetPathName(), "");
    read.ReadStream(locator.WriteStream());
    EXPECT_EQ(read.Kind(), TQsShellLocator::TKind::BySpecialFolder);
    EXPECT_EQ(read.SpecialFolder(), 0);
}

// Exactly two calls are expected: one for the first path and one for the switch to the desktop.
// Repeating the path and then setting a nil list call nothing.
TEST(ShellCombo, SettingTheSameListCallsNothing) {
    testing::ShellTestHome home;
    int changes = 0;
    TQsShellLocator locator([&] { ++changes; });
    locator.SetPathName(home.Work().string());
    locator.SetPathName(home.Work().string());
    locator.SetIdList(TIdList::Desktop());
    locator.SetIdList(TIdList());
    EXPECT_EQ(changes, 2);
}

// Each damaged stream must throw Error before any state changes, so the locator still writes the
// bytes it wrote before the read.
TEST(ShellCombo, DamagedLocatorStreamsAreRefusedAndChangeNothing) {
    testing::ShellTestHome home;
    TQsShellLocator locator;
    locator.SetPathName(home.Work().string());
    const Bytes before = locator.WriteStream();
    const std::vector<Bytes> damaged{
        {}, {0x01}, {0x00, 0x10, 0x00},
        {0x00, 0x10, 0x00, 0x00, 0x00, 0x04, 0x00},              // declares more than it holds
        {0x00, 0xff, 0xff, 0xff, 0x7f},                          // beyond the size limit
        {0x00, 0x04, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00}};  // an item running past the end
    for (const Bytes& stream : damaged) {
        EXPECT_THROW(locator.ReadStream(stream), Error) << stream.size();
        EXPECT_EQ(locator.WriteStream(), before);
    }
}

class ShellComboOnAList : public ::testing::Test {
protected:
    ShellComboOnAList() {
        fs::create_directories(Deepest());
        combo_.SetShellList(&list_);
    }
    fs::path Deepest() const { return home_.Work() / "a" / "b" / "c"; }
    // DrawItem fills in a caption that is still empty, so each such entry is drawn once into a
    // scratch pixmap before its caption is read.
    QStringList Captions() {
        QStringList captions;
        for (int index = 0; index < combo_.ItemCount(); ++index) {
            TQsImageComboBoxItem& item = combo_.ItemOf(index);
            if (item.Caption.isEmpty()) {
                QPixmap pixmap(200, 20);
                QPainter painter(&pixmap);
                combo_.DrawItem(painter, pixmap.rect(), index, false, false);
            }
            captions << combo_.ItemOf(index).Caption;
        }
        return captions;
    }

    testing::ShellTestHome home_;
    TQsShellList list_;
    TQsShellCombo combo_;
};

// Expected layout: Desktop at indent 0, Home and Computer at indent 1, then the mount points at
// indent 2. After them come the folders below the chosen mount, one indent deeper per level and
// ending at the current entry.
TEST_F(ShellComboOnAList, TheEntriesRunFromTheDesktopThroughTheMountsDownToTheFolder) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    const std::vector<std::string> path = list_.Folder().Names();
    ASSERT_GE(path.size(), 5u);
    EXPECT_EQ(combo_.Folder().GetIdList(), list_.Folder());
    const QStringList captions = Captions();
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"Desktop", "Home", "Computer"}));
    EXPECT_EQ(combo_.ItemOf(0).IndentLevel, 0);
    EXPECT_EQ(combo_.ItemOf(1).IndentLevel, 1);
    EXPECT_EQ(combo_.ItemOf(2).IndentLevel, 1);
    // The first two names of the id list are Computer and the mount point, so the rest are
    // folders. For example, with Computer, /, x, a, b, c there are 6 names, chain is 4, and mount
    // lies 4 entries above the current "c".
    const int chain = static_cast<int>(path.size()) - 2;
    const int mount = combo_.currentIndex() - chain;
    ASSERT_GT(mount, 2);
    for (int index = 3; index <= mount; ++index) EXPECT_EQ(combo_.ItemOf(index).IndentLevel, 2) << "mounts";
    for (int step = 0; step < chain; ++step)
        EXPECT_EQ(combo_.ItemOf(mount + 1 + step).IndentLevel, 3 + step) << step;
    EXPECT_EQ(combo_.ItemOf(mount + chain).Caption, "c");
    EXPECT_EQ(combo_.ItemOf(mount + chain - 2).Caption, "a");
}

// GoUp(1) moves the list to the parent folder. From the "/" mount entry it reaches Computer, and
// from the desktop it does nothing. Activating entry 1 opens Home.
TEST_F(ShellComboOnAList, GoingUpAndChoosingMoveTheList) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    combo_.GoUp(1);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath((home_.Work() / "a" / "b").string()));
    EXPECT_EQ(combo_.currentText(), "b");
    list_.SetFolder(ShellGetIdListFromPath("/"));
    // "/" is listed among the mounts at indent 2, so its parent is the Computer entry.
    ASSERT_EQ(combo_.ItemOf(combo_.currentIndex()).IndentLevel, 2);
    combo_.GoUp(1);
    EXPECT_EQ(combo_.Folder().GetIdList(), ShellGetSpecialFolderIdList(kCsidlDrives));
    EXPECT_EQ(list_.Folder(), ShellGetSpecialFolderIdList(kCsidlDrives));
    // Choosing index 0 this way does not move the list. GoUp from the desktop entry then leaves
    // the list at Computer.
    combo_.setCurrentIndex(0);
    combo_.GoUp(1);
    EXPECT_EQ(list_.Folder(), ShellGetSpecialFolderIdList(kCsidlDrives)) << "nothing above the desktop";
    emit combo_.activated(1);
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), home_.Home().string());
}

// remove_all deletes both b and the current folder c. Going up passes over the missing b and stops
// at a, the nearest folder that still exists.
TEST_F(ShellComboOnAList, UpFromAFolderRemovedWithItsParentGoesToTheNearestFolderLeft) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    fs::remove_all(home_.Work() / "a" / "b");
    combo_.GoUp(1);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath((home_.Work() / "a").string()));
    EXPECT_EQ(combo_.currentText(), "a");
}

// A wheel delta of 120 moves up one level. Smaller deltas add up until they reach 120. The letter
// H jumps to the entry starting with H and moves the list at once. IndexOfText ignores case.
TEST_F(ShellComboOnAList, TypedLettersAndWheelNotchesMoveTheListAtOnceWithoutADropFirst) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    testing::SendWheel(combo_, 120);
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), (home_.Work() / "a" / "b").string());
    EXPECT_EQ(combo_.currentText(), "b");
    // Two 40-unit steps make 80, short of 120, so nothing moves. The third brings the total to 120
    // and moves one level.
    testing::SendWheel(combo_, 40);
    testing::SendWheel(combo_, 40);
    EXPECT_EQ(combo_.currentText(), "b") << "two thirds of a notch";
    testing::SendWheel(combo_, 40);
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), (home_.Work() / "a").string());
    QTest::keyClick(&combo_, Qt::Key_H);
    EXPECT_EQ(combo_.currentText(), "Home");
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), home_.Home().string());
    EXPECT_EQ(combo_.IndexOfText("DESKTOP"), 0);
}

// maxVisibleItems is the number of whole item heights that fit below the combo. For example, 700
// pixels of room with 20-pixel items gives 35.
TEST_F(ShellComboOnAList, TheDroppedListFillsTheScreenBelowTheCombo) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    combo_.move(0, 0);
    combo_.show();
    combo_.showPopup();
    const int below = combo_.screen()->availableGeometry().bottom() - 1 - combo_.mapToGlobal(QPoint(0, combo_.height())).y();
    EXPECT_EQ(combo_.maxVisibleItems(), below / combo_.ItemHeight());
    combo_.hidePopup();
}

TEST_F(ShellComboOnAList, TheDroppedListOpensBelowTheComboForADeepFolder) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    combo_.move(40, 300);
    combo_.show();
    combo_.showPopup();
    const QWidget* popup = combo_.view()->window();
    ASSERT_TRUE(popup->isVisible());
    const int comboBottom = combo_.mapToGlobal(QPoint(0, combo_.height())).y();
    EXPECT_GE(popup->geometry().top(), comboBottom) << "not upward over what lies above the combo";
    EXPECT_LE(popup->geometry().bottom(), combo_.screen()->availableGeometry().bottom());
    const QRect selected = combo_.view()->visualRect(combo_.view()->currentIndex());
    EXPECT_TRUE(combo_.view()->viewport()->rect().contains(selected)) << "the folder shown is in sight";
    combo_.hidePopup();
}

TEST_F(ShellComboOnAList, TheDroppedListOpensAboveAComboAtTheScreensBottom) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    const QRect area = combo_.screen()->availableGeometry();
    combo_.show();
    // Places the combo's frame 2 pixels above the bottom of the available area, leaving no room
    // for a list below it.
    combo_.move(40, area.bottom() + 1 - combo_.frameGeometry().height() - 2);
    combo_.showPopup();
    const QWidget* popup = combo_.view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->geometry().bottom() + 1, combo_.mapToGlobal(QPoint(0, 0)).y()) << "ends where the combo begins";
    EXPECT_GE(popup->geometry().top(), area.top());
    // Even when opened upward, the list shows at least five items, or every item if there are
    // fewer than five.
    EXPECT_GE(popup->height(), std::min(combo_.ItemCount(), 5) * combo_.ItemHeight());
    const QRect selected = combo_.view()->visualRect(combo_.view()->currentIndex());
    EXPECT_TRUE(combo_.view()->viewport()->rect().contains(selected)) << "the folder shown is in sight";
    combo_.hidePopup();
}

// Showing the desktop in the list still fills the combo, with the desktop entry selected.
TEST_F(ShellComboOnAList, TheComboFillsWhenItsListShowsTheDesktop) {
    list_.SetFolder(TIdList::Desktop());
    ASSERT_GT(combo_.ItemCount(), 2);
    EXPECT_EQ(combo_.currentIndex(), 0);
    EXPECT_EQ(combo_.currentText(), "Desktop");
    EXPECT_EQ(Captions().mid(0, 3), (QStringList{"Desktop", "Home", "Computer"}));
}

// With the default options a combo fills itself when first shown. Turning scoAutofill off leaves
// it empty after show.
TEST(ShellComboAlone, AComboFillsWhenItFirstShowsUnlessAutofillIsOff) {
    testing::ShellTestHome home;
    TQsShellCombo combo;
    EXPECT_EQ(combo.Options(), TQsShellComboOptions(0x3));
    combo.show();
    ASSERT_GT(combo.ItemCount(), 2);
    EXPECT_EQ(combo.currentText(), "Desktop");
    TQsShellCombo manual;
    manual.SetOptions(manual.Options().With(TQsShellComboOption::scoAutofill, false));
    manual.show();
    EXPECT_EQ(manual.ItemCount(), 0);
}

// 26 = 2 + 2 × 12, which fits a 12-pixel step per indent level from a 2-pixel start. The heights
// fit the larger of the font height plus 4 and the image height: 13 + 4 = 17 beats 16, while 9 + 4
// = 13 falls below 16.
TEST(ImageComboBox, ImagesSitByIndentAndTheItemHeightFollowsFontAndImages) {
    EXPECT_EQ(ImageComboImageLeft(0, 12, 2), 26);
    EXPECT_EQ(ImageComboImageLeft(0, 12, 0), 2);
    EXPECT_EQ(ImageComboItemHeight(13, 16), 17);
    EXPECT_EQ(ImageComboItemHeight(9, 16), 16);
}

}  // namespace
}  // namespace vantrel
