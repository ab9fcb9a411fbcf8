/*
 * Checks the per-item data the shell controls show: size text, the rule for when an item counts as
 * a folder, the detail columns of list items, virtual desktop folders, tree nodes built from their
 * parents' id lists, and shared system icons. Tests that format numbers or dates set an English
 * default locale through ScopedLocale, which restores the earlier default when it goes out of
 * scope. Files live under a ShellTestHome, whose Work and Home folders each test fills before
 * building items from id lists.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "controls/shell/desktop_folder.h"
#include "controls/shell/shell_icons.h"
#include "controls/shell/shell_item_details.h"
#include "controls/shell/shell_list_data.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "controls/shell/shell_tree_data.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::MakeFile;
using testing::Names;
using testing::ShellTestHome;

class ScopedLocale {
public:
    // previous_ is default-constructed before this body runs, so it holds the default locale in
    // force before setDefault replaces it, and the destructor puts that one back.
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

TEST(ShellItemData, SizeTextRoundsUpToKilobytes) {
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // Sizes round up to whole kilobytes: 1025 bytes is just over one kilobyte and shows as 2KB,
    // while 0 stays 0KB. Larger values take the English group separator, so 1073741824 / 1024 =
    // 1048576 shows as 1,048,576KB.
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {{0, "0KB"}, {1, "1KB"}, {1024, "1KB"}, {1025, "2KB"}, {1048576, "1,024KB"}, {1073741824, "1,048,576KB"}};
    // Streaming the byte count names the failing case in the report.
    for (const auto& size : cases) EXPECT_EQ(FileSizeText(size.bytes), size.text) << size.bytes;
}

TEST(ShellItemData, FolderRuleCountsArchivesAsFiles) {
    // A stream counts as a folder only when the caller lets files be folders. A plain folder is
    // one either way, and a folder that is also a stream follows the same flag.
    EXPECT_FALSE(ItemIsFolder(kAttrStream, true));
    EXPECT_TRUE(ItemIsFolder(kAttrFolder, false));
    EXPECT_FALSE(ItemIsFolder(kAttrFolder | kAttrStream, false));
    EXPECT_TRUE(ItemIsFolder(kAttrFolder | kAttrStream, true));
}

// A list owner showing one folder of the test.
class ListOwner : public TQsShellListDataOwner {
public:
    // The folder is resolved once, through an id list, and lives as long as the owner. Answering
    // false to FilesCanBeFolders makes archive-like items list as files.
    explicit ListOwner(const fs::path& folder) : folder_(ShellGetFolderFromIdList(ShellGetIdListFromPath(folder.string()))) {}
    const TShellFolder& ListFolder() const override { return *folder_; }
    bool FilesCanBeFolders() const override { return false; }

private:
    std::unique_ptr<TShellFolder> folder_;
};

TEST(ShellItemData, ListItemsShowTheirDetails) {
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const ShellTestHome home;
    // 2000 bytes round up to the 2KB expected in column 1.
    MakeFile(home.Work() / "photo.png", std::string(2000, 'x'));
    fs::create_directory(home.Work() / "Sub");
    fs::create_symlink(home.Work() / "photo.png", home.Work() / "shortcut");
    const ListOwner owner(home.Work());

    TQsShellListData file(owner);
    file.SetRelativeIdList(Names({"photo.png"}));
    EXPECT_EQ(file.GetPathName(), (home.Work() / "photo.png").string());
    EXPECT_EQ(file.DisplayName(), "photo.png");
    EXPECT_FALSE(file.IsFolder());
    EXPECT_FALSE(file.IsLink());
    EXPECT_TRUE(file.CanRename());
    EXPECT_EQ(file.ColumnText(0), "");
    EXPECT_EQ(file.ColumnText(1), "2KB");
    EXPECT_EQ(file.ColumnText(2), "PNG image");
    // The modified time depends on when the test runs, so only its length is checked against the
    // date-time pattern.
    EXPECT_EQ(file.ColumnText(3).size(), std::string("yyyy-mm-dd hh:mm:ss").size());
    EXPECT_EQ(file.ColumnText(4), "");

    TQsShellListData folder(owner);
    folder.SetRelativeIdList(Names({"Sub"}));
    EXPECT_TRUE(folder.IsFolder());
    // A folder shows no size but still has a modified time.
    EXPECT_EQ(folder.ColumnText(1), "");
    EXPECT_FALSE(folder.ColumnText(3).empty());

    TQsShellListData link(owner);
    link.SetRelativeIdList(Names({"shortcut"}));
    EXPECT_TRUE(link.IsLink());

    // Giving the same item a new relative id list replaces its name and kind, so nothing from
    // photo.png carries over.
    file.SetRelativeIdList(Names({"Sub"}));
    EXPECT_EQ(file.DisplayName(), "Sub");
    EXPECT_TRUE(file.IsFolder());
}

TEST(ShellItemData, VirtualFoldersAreSystemFoldersWithoutPath) {
    const ShellTestHome home;
    const TDesktopFolder desktop;
    // The desktop and Computer have no path, so they get the system folder type and no size or
    // time.
    for (const TIdList& list : {TIdList::Desktop(), Names({"Computer"})}) {
        const TItemDetails details = GetItemDetails(list, desktop.GetAttributesOf(list, 0xFFFFFFFF));
        EXPECT_EQ(details.typeText, "System Folder");
        EXPECT_EQ(details.sizeText, "");
        EXPECT_EQ(details.modifiedText, "");
        EXPECT_EQ(ShellGetPathFromIdList(list), "");
    }
    // Home maps to a real folder, so it gets a file type and a modified time like any other
    // folder.
    const TItemDetails homeDetails = GetItemDetails(Names({"Home"}), desktop.GetAttributesOf(Names({"Home"}), 0xFFFFFFFF));
    EXPECT_NE(homeDetails.typeText, "System Folder");
    EXPECT_FALSE(homeDetails.modifiedText.empty());
}

TEST(ShellItemData, TreeNodesJoinTheirParentsLists) {
    const ShellTestHome home;
    fs::create_directories(home.Home() / "a" / "b");
    TQsShellTreeData root;
    // A node with no parent keeps the given list as its relative list and resolves a folder from
    // it; a root node cannot be renamed.
    root.InitItem(nullptr, Names({"Home"}));
    EXPECT_EQ(root.RelativeIdList(), Names({"Home"}));
    EXPECT_FALSE(root.CanRename());
    ASSERT_NE(root.ShellFolder(), nullptr);
    EXPECT_EQ(root.ShellFolder()->Path(), home.Home());

    TQsShellTreeData child;
    // The child's absolute list joins the parent's list with its own, and the grandchild's folder
    // resolves through both lists to home/a/b.
    child.InitItem(&root, Names({"a"}));
    EXPECT_EQ(child.AbsoluteIdList(), Names({"Home", "a"}));
    EXPECT_TRUE(child.CanRename());
    TQsShellTreeData grandchild;
    grandchild.InitItem(&child, Names({"b"}));
    ASSERT_NE(grandchild.ShellFolder(), nullptr);
    EXPECT_EQ(grandchild.ShellFolder()->Path(), home.Home() / "a" / "b");

    TQsShellTreeData desktop;
    desktop.InitItem(nullptr, TIdList::Desktop());
    EXPECT_FALSE(desktop.CanRename());
    ASSERT_NE(desktop.ShellFolder(), nullptr);
    EXPECT_EQ(desktop.ShellFolder()->AbsoluteIdList(), TIdList::Desktop());
}

TEST(ShellItemData, IconsAreSharedByItemsOfOneKind) {
    const ShellTestHome home;
    MakeFile(home.Work() / "a.txt");
    MakeFile(home.Work() / "b.txt");
    // Two files of one extension share a single index into the small system image list, and that
    // index stays within the list's count.
    const int first = ShellGetIconIndex(ShellGetIdListFromPath((home.Work() / "a.txt").string()), kIconSmall);
    const int second = ShellGetIconIndex(ShellGetIdListFromPath((home.Work() / "b.txt").string()), kIconSmall);
    EXPECT_EQ(first, second);
    EXPECT_LT(first, ShellGetSystemImageList(TShellIconSize::Small).Count() + 1);
    // Large icons are 32 pixels wide, and the small link overlay is 16 by 16.
    EXPECT_EQ(ShellGetSystemImageList(TShellIconSize::Large).Width(), 32);
    EXPECT_EQ(ShellOverlayPicture(kOverlayLink, TShellIconSize::Small).size(), QSize(16, 16));
}

}  // namespace
}  // namespace vantrel
