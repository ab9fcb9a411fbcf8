#include <gtest/gtest.h>

#include <QPainter>

#include "controls/shell/shell_combo.h"
#include "platform/errors.h"
#include "controls/shell/shell_list.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::span<const uint8_t> Bytes(const QByteArray& stream) {
    return std::span(reinterpret_cast<const uint8_t*>(stream.constData()), static_cast<size_t>(stream.size()));
}

TEST(ShellCombo, LocatorStreamsRoundTripByteForByte) {
    testing::ShellTestHome home;
    int changes = 0;
    TQsShellLocator locator([&] { ++changes; });
    locator.SetPathName(home.Work().string());
    const QByteArray byList = locator.WriteStream();
    TQsShellLocator read;
    read.ReadStream(Bytes(byList));
    EXPECT_EQ(read.WriteStream(), byList);
    EXPECT_EQ(read.GetPathName(), home.Work().string());

    locator.SetSpecialFolder(kCsidlPersonal);
    const QByteArray bySpecial = locator.WriteStream();
    EXPECT_EQ(bySpecial, QByteArray("\x01\x05", 2));
    read.ReadStream(Bytes(bySpecial));
    EXPECT_EQ(read.WriteStream(), bySpecial);

    locator.Clear();
    EXPECT_TRUE(locator.GetIdList().IsNil());
    EXPECT_EQ(locator.GetPathName(), "");
    read.ReadStream(Bytes(locator.WriteStream()));
    EXPECT_EQ(read.Kind(), TQsShellLocator::TKind::BySpecialFolder);
    EXPECT_EQ(read.SpecialFolder(), 0);
}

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

TEST(ShellCombo, DamagedLocatorStreamsAreRefusedAndChangeNothing) {
    testing::ShellTestHome home;
    TQsShellLocator locator;
    locator.SetPathName(home.Work().string());
    const QByteArray before = locator.WriteStream();
    const std::vector<QByteArray> damaged{
        QByteArray(), QByteArray("\x01", 1), QByteArray("\x00\x10\x00", 3),
        QByteArray("\x00\x10\x00\x00\x00\x04\x00", 7),            // declares more than it holds
        QByteArray("\x00\xff\xff\xff\x7f", 5),                    // beyond the size limit
        QByteArray("\x00\x04\x00\x00\x00\x09\x00\x00\x00", 9)};   // an item running past the end
    for (const QByteArray& stream : damaged) {
        EXPECT_THROW(locator.ReadStream(Bytes(stream)), Error) << stream.toHex().toStdString();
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
    QStringList Captions() {
        QStringList captions;
        for (int index = 0; index < combo_.ItemCount(); ++index) {
            TQsImageComboBoxItem& item = combo_.Item(index);
            if (item.Caption.isEmpty()) {
                QPixmap pixmap(200, 20);
                QPainter painter(&pixmap);
                combo_.DrawItem(painter, pixmap.rect(), index, false, false);
            }
            captions << combo_.Item(index).Caption;
        }
        return captions;
    }

    testing::ShellTestHome home_;
    TQsShellList list_;
    TQsShellCombo combo_;
};

TEST_F(ShellComboOnAList, TheEntriesRunFromTheDesktopThroughTheMountsDownToTheFolder) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    const std::vector<std::string> path = list_.Folder().Names();
    ASSERT_GE(path.size(), 5u);
    EXPECT_EQ(combo_.Folder().GetIdList(), list_.Folder());
    const QStringList captions = Captions();
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"Desktop", "Home", "Computer"}));
    EXPECT_EQ(combo_.Item(0).IndentLevel, 0);
    EXPECT_EQ(combo_.Item(1).IndentLevel, 1);
    EXPECT_EQ(combo_.Item(2).IndentLevel, 1);
    const int chain = static_cast<int>(path.size()) - 2;
    const int mount = combo_.currentIndex() - chain;
    ASSERT_GT(mount, 2);
    for (int index = 3; index <= mount; ++index) EXPECT_EQ(combo_.Item(index).IndentLevel, 2) << "mounts";
    for (int step = 0; step < chain; ++step)
        EXPECT_EQ(combo_.Item(mount + 1 + step).IndentLevel, 3 + step) << step;
    EXPECT_EQ(combo_.Item(mount + chain).Caption, "c");
    EXPECT_EQ(combo_.Item(mount + chain - 2).Caption, "a");
}

TEST_F(ShellComboOnAList, GoingUpAndChoosingMoveTheList) {
    list_.SetFolder(ShellGetIdListFromPath(Deepest().string()));
    combo_.GoUp(1);
    EXPECT_EQ(list_.Folder(), ShellGetIdListFromPath((home_.Work() / "a" / "b").string()));
    EXPECT_EQ(combo_.currentText(), "b");
    list_.SetFolder(ShellGetIdListFromPath("/"));
    ASSERT_EQ(combo_.Item(combo_.currentIndex()).IndentLevel, 2);
    combo_.GoUp(1);
    EXPECT_EQ(combo_.Folder().GetIdList(), ShellGetSpecialFolderIdList(kCsidlDrives));
    EXPECT_EQ(list_.Folder(), ShellGetSpecialFolderIdList(kCsidlDrives));
    combo_.setCurrentIndex(0);
    combo_.GoUp(1);
    EXPECT_EQ(list_.Folder(), ShellGetSpecialFolderIdList(kCsidlDrives)) << "nothing above the desktop";
    emit combo_.activated(1);
    EXPECT_EQ(ShellGetPathFromIdList(list_.Folder()), home_.Home().string());
}

TEST(ImageComboBox, ImagesSitByIndentAndTheItemHeightFollowsFontAndImages) {
    EXPECT_EQ(ImageComboImageLeft(0, 12, 2), 26);
    EXPECT_EQ(ImageComboImageLeft(0, 12, 0), 2);
    EXPECT_EQ(ImageComboItemHeight(13, 16), 17);
    EXPECT_EQ(ImageComboItemHeight(9, 16), 16);
}

}  // namespace
}  // namespace vantrel
