/*
 * Tests shell id lists: byte runs of items, each led by a two-byte size that counts itself and
 * ended by a zero size. It also tests what is built on them: concatenation, splitting into parent
 * and item, ordering, a sorted list with duplicate handling, and the id-list array block used in
 * drags. Block tests build well-formed and damaged blocks word by word to check that parsing
 * refuses malformed or path-escaping input. A fixture installs a mount table so the namespace
 * shows Desktop with Home and Computer, and Computer with "/" and a test folder as mounts. Paths,
 * attributes, enumeration and column order are checked against real files.
 */
#include <gtest/gtest.h>

#include <climits>

#include "controls/shell/computer_folder.h"
#include "controls/shell/desktop_folder.h"
#include "controls/shell/mount_table.h"
#include "controls/shell/pidl_list.h"
#include "controls/shell/shell_namespace.h"
#include "controls/shell/shell_test_home.h"
#include "platform/shell/id_list_array_block.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::MakeFile;
using testing::Names;
using testing::ShellTestHome;

TEST(ShellIdLists, SizesAndConcatenation) {
    // The desktop is a list holding only the two-byte terminator, so its size is 2. Nil has no
    // bytes at all. Joining two desktops does not double the terminator.
    EXPECT_EQ(IdListSize(TIdList::Desktop()), 2u);
    EXPECT_EQ(IdListSize(TIdList()), 0u);
    EXPECT_EQ(IdListSize(ConcatIdLists(TIdList::Desktop(), TIdList::Desktop())), 2u);
    // "ab" takes 2 size bytes plus 2 letters, 4 in all. "c" takes 3, and the terminator adds 2,
    // for 9 altogether.
    EXPECT_EQ(IdListSize(Names({"ab", "c"})), 4u + 3u + 2u);
    EXPECT_EQ(ConcatIdLists(Names({"a"}), TIdList()), Names({"a"}));
    EXPECT_EQ(ConcatIdLists(Names({"a"}), Names({"b", "c"})).Names(), (std::vector<std::string>{"a", "b", "c"}));
    const TIdList ab = Names({"ab"});
    const std::vector<uint8_t> bytes(ab.Bytes().begin(), ab.Bytes().end());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 0, 'a', 'b', 0, 0}));
}

// GetParentList(n) drops the last n items. Dropping all three gives the desktop, and dropping more
// gives nil. GetItem counts from the front and returns nil outside the range.
TEST(ShellIdLists, ArraySplitsItsList) {
    const TQsIdListArray array(Names({"Computer", "/", "tmp"}));
    EXPECT_EQ(array.Count(), 3);
    EXPECT_EQ(array.GetParentList(1), Names({"Computer", "/"}));
    EXPECT_EQ(array.GetParentList(0), Names({"Computer", "/", "tmp"}));
    EXPECT_EQ(array.GetParentList(3), TIdList::Desktop());
    EXPECT_TRUE(array.GetParentList(4).IsNil());
    EXPECT_EQ(array.GetItem(2), Names({"tmp"}));
    EXPECT_TRUE(array.GetItem(3).IsNil());
    EXPECT_TRUE(array.GetItem(-1).IsNil());
    EXPECT_EQ(TQsIdListArray(TIdList::Desktop()).GetItem(0), TIdList::Desktop());
    EXPECT_EQ(TQsIdListArray(TIdList()).Count(), 0);
}

// Nil and the desktop each compare equal to themselves, and the desktop comes before an item such
// as Home.
TEST(ShellIdLists, CompareTreatsNilAndEmptyFirst) {
    EXPECT_EQ(ShellCompareIdLists(TIdList(), TIdList::Desktop()), -1);
    EXPECT_EQ(ShellCompareIdLists(TIdList::Desktop(), TIdList()), -1);
    EXPECT_EQ(ShellCompareIdLists(TIdList(), TIdList()), 0);
    EXPECT_EQ(ShellCompareIdLists(TIdList::Desktop(), TIdList::Desktop()), 0);
    EXPECT_EQ(ShellCompareIdLists(TIdList::Desktop(), Names({"Home"})), -1);
    EXPECT_LT(ShellCompareIdLists(Names({"Home"}), Names({"Computer"})), 0);
}

TEST(ShellIdLists, SortedPidlListRefusesOrIgnoresDuplicates) {
    TQsPidlList list;
    list.Add(Names({"b"}));
    list.Add(Names({"a"}));
    list.Add(Names({"c"}));
    // Turning sorting on after the adds puts the items in order a, b, c, which the checks below
    // rely on.
    list.SetSorted(true);
    EXPECT_EQ(list.Items(0), Names({"a"}));
    EXPECT_EQ(list.IndexOf(Names({"c"})), 2);
    EXPECT_EQ(list.IndexOf(Names({"d"})), -1);
    try {
        list.Add(Names({"b"}));
        FAIL() << "a duplicate was added";
    } catch (const EQsPidlListError& error) {
        EXPECT_STREQ(error.what(), "TQsPidlList: Duplicate PIDL");
    }
    list.Duplicates = TDuplicates::dupIgnore;
    // Ignoring a duplicate adds nothing and returns the index of the existing "b".
    EXPECT_EQ(list.Add(Names({"b"})), 1);
    EXPECT_EQ(list.Count(), 3);
    list.Duplicates = TDuplicates::dupAccept;
    list.Add(Names({"b"}));
    EXPECT_EQ(list.Count(), 4);
    // Without a folder the bytes decide, and the count of "ab" is larger than any one-letter name's.
    EXPECT_EQ(list.Add(Names({"ab"})), 4);
}

TEST(ShellIdLists, BlockRoundTrips) {
    const TIdList parent = Names({"Computer", "/", "tmp"});
    const std::vector<TIdList> children = {Names({"a.jpg"}), Names({"b c.png"}), Names({"d"})};
    const std::vector<uint8_t> block = BuildIdListArrayBlock(parent, children);
    // The header takes 8 bytes for the count and the parent's offset, plus 4 for each child's
    // offset. Each child is its 2-byte size, the name and a 2-byte terminator: a.jpg 9, "b c.png"
    // 11, d 5.
    EXPECT_EQ(block.size(), IdListSize(parent) + 4 * 3 + 8 + 9 + 11 + 5);
    const std::optional<TIdListArrayContents> contents = ParseIdListArrayBlock(block);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->parent, parent);
    EXPECT_EQ(contents->children, children);
    const std::vector<uint8_t> desktop = BuildIdListArrayBlock(TIdList(), std::vector{Names({"Home"})});
    // A nil parent is written as the desktop's two zero bytes. Offset 12 is just past the three
    // header words, and the child follows at 14.
    EXPECT_EQ(desktop, (std::vector<uint8_t>{1, 0, 0, 0, 12, 0, 0, 0, 14, 0, 0, 0, 0, 0, 6, 0, 'H', 'o', 'm', 'e', 0, 0}));
}

// Writes each word low byte first, then appends the tail, so cases can state counts and offsets as
// numbers.
std::vector<uint8_t> Block(std::vector<uint32_t> words, std::vector<uint8_t> tail) {
    std::vector<uint8_t> block;
    for (uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(word >> shift));
    }
    block.insert(block.end(), tail.begin(), tail.end());
    return block;
}

TEST(ShellIdLists, HostileBlocksAreRefused) {
    const std::vector<uint8_t> item = {3, 0, 'a', 0, 0};
    // The desktop's empty parent followed by the item "a". With the header {1, 12, 14} this forms
    // the valid block the damaged cases change.
    const std::vector<uint8_t> desktopAndItem = {0, 0, 3, 0, 'a', 0, 0};
    const struct {
        const char* what;
        std::vector<uint8_t> block;
    } cases[] = {
        {"empty", {}},
        {"too short for its header", Block({1}, {})},
        {"huge count", Block({0xFFFFFFFF, 12, 14}, desktopAndItem)},
        {"count beyond the offsets", Block({3, 12, 14}, desktopAndItem)},
        {"offset past the end", Block({1, 12, 4000}, desktopAndItem)},
        {"item runs past the end", Block({1, 12, 14}, {0, 0, 9, 0, 'a'})},
        {"cb below 2", Block({1, 12, 14}, {0, 0, 1, 0, 0, 0})},
        {"no terminator", Block({1, 12, 14}, {0, 0, 3, 0, 'a'})},
        {"slash in a child", Block({1, 12, 14}, {0, 0, 5, 0, 'a', '/', 'b', 0, 0})},
        {"dot-dot child", Block({1, 12, 14}, {0, 0, 4, 0, '.', '.', 0, 0})},
        {"dot child", Block({1, 12, 14}, {0, 0, 3, 0, '.', 0, 0})},
        {"NUL in a child", Block({1, 12, 14}, {0, 0, 4, 0, 'a', 0, 0, 0})},
        {"empty child", Block({1, 12, 14}, {0, 0, 0, 0})},
        {"parent with ..", Block({1, 12, 19}, {5, 0, '/', '.', '.', 0, 0, 3, 0, 'a', 0, 0})},
        {"parent with a relative path", Block({1, 12, 19}, {5, 0, 'a', '/', 'b', 0, 0, 3, 0, 'a', 0, 0})},
    };
    for (const auto& hostile : cases) {
        EXPECT_FALSE(ParseIdListArrayBlock(hostile.block)) << hostile.what;
    }
    // The unchanged header with a well-formed tail is accepted, so each case above fails only
    // because of its own damage.
    EXPECT_TRUE(ParseIdListArrayBlock(Block({1, 12, 14}, desktopAndItem)));
    EXPECT_TRUE(TIdList::FromBytes(item));
}

// A mount table with "/" and one more mount point at a folder of the test.
class ShellNamespaceTest : public ::testing::Test {
protected:
    // Installs a table with "/", /proc and a mount at a folder under the work folder, keeping the
    // previous source so TearDown can put it back. The /proc line is not expected among Computer's
    // entries below.
    void SetUp() override {
        fs::create_directories(Media());
        const std::string table = "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                  "22 21 0:5 / /proc rw - proc proc rw\n"
                                  "23 21 8:17 / " + Media().string() + " rw - vfat /dev/sdb1 rw\n";
        previous_ = InstallMountTableSource([table] { return table; });
    }
    void TearDown() override { InstallMountTableSource(std::move(previous_)); }

    fs::path Media() const { return home_.Work() / "media"; }

    ShellTestHome home_;
    TMountTableSource previous_;
};

TEST_F(ShellNamespaceTest, PathsParseThroughTheComputer) {
    MakeFile(Media() / "photo.jpg");
    // The photo lies under both "/" and the media mount, and its list goes through the media mount
    // point.
    const TIdList onMedia = ShellGetIdListFromPath((Media() / "photo.jpg").string());
    EXPECT_EQ(onMedia, Names({"Computer", Media().string(), "photo.jpg"}));
    EXPECT_EQ(ShellGetPathFromIdList(onMedia), (Media() / "photo.jpg").string());
    const TIdList onRoot = ShellGetIdListFromPath(home_.Work().string());
    ASSERT_GE(onRoot.Count(), 3);
    EXPECT_EQ(onRoot.Names()[1], "/");
    EXPECT_EQ(ShellGetPathFromIdList(onRoot), home_.Work().string());
    // Relative and missing paths give nil. Computer and the desktop have no file-system path, so
    // they give an empty string.
    EXPECT_TRUE(ShellGetIdListFromPath("relative/path").IsNil());
    EXPECT_TRUE(ShellGetIdListFromPath((home_.Work() / "missing").string()).IsNil());
    EXPECT_EQ(ShellGetPathFromIdList(Names({"Home", "x"})), (home_.Home() / "x").string());
    EXPECT_EQ(ShellGetPathFromIdList(Names({"Computer"})), "");
    EXPECT_EQ(ShellGetPathFromIdList(TIdList::Desktop()), "");
}

// Computer is reported as a folder but not as part of the file system. Its entries are the mount
// points, and a path that is not mounted cannot be bound. A mount's display name is its last path
// part.
TEST_F(ShellNamespaceTest, DesktopHoldsHomeAndTheComputerWithItsMountPoints) {
    const std::unique_ptr<TShellFolder> desktop = ShellGetDesktopFolder();
    const std::vector<TIdList> items = desktop->EnumObjects(kEnumFolders | kEnumNonFolders);
    EXPECT_EQ(items, (std::vector{Names({"Home"}), Names({"Computer"})}));
    EXPECT_EQ(desktop->GetAttributesOf(Names({"Computer"}), kAttrFileSystem | kAttrFolder), kAttrFolder);
    const std::unique_ptr<TShellFolder> computer = desktop->BindToObject(Names({"Computer"}));
    ASSERT_TRUE(computer);
    EXPECT_EQ(computer->EnumObjects(kEnumFolders), (std::vector{Names({"/"}), Names({Media().string()})}));
    EXPECT_EQ(computer->GetDisplayNameOf(Names({"/"}), TDisplayNameKind::Normal), "File System");
    EXPECT_EQ(ShellGetFolderFromIdList(Names({"Home"}))->Path(), home_.Home());
    EXPECT_FALSE(desktop->BindToObject(Names({"Computer", "/not-mounted"})));
    EXPECT_EQ(ShellFindSpecialFolder(Names({"Computer"})), kCsidlDrives);
    EXPECT_EQ(ShellGetDisplayName(nullptr, Names({"Home"}), TDisplayNameKind::ForParsing), home_.Home().string());
    EXPECT_EQ(ShellGetDisplayNameOfIdList(Names({"Computer", Media().string()})), "media");
    EXPECT_EQ(ShellFindSpecialFolder(TIdList::Desktop()), kCsidlDesktop);
}

// A leading dot makes an item hidden. A plain file has a stream, and a link to a folder is both
// link and folder but has no stream. The result keeps only the bits asked for, and a missing item
// gives 0.
TEST_F(ShellNamespaceTest, AttributesAreWorkedOutFromTheFileSystem) {
    const fs::path folder = home_.Work();
    MakeFile(folder / ".hidden");
    MakeFile(folder / "plain.txt");
    fs::create_directory(folder / "sub");
    fs::create_directory_symlink(folder / "sub", folder / "link");
    const std::unique_ptr<TShellFolder> shellFolder = ShellGetFolderFromIdList(ShellGetIdListFromPath(folder.string()));
    ASSERT_TRUE(shellFolder);
    const uint32_t all = 0xFFFFFFFF;
    const uint32_t hidden = shellFolder->GetAttributesOf(Names({".hidden"}), all);
    EXPECT_TRUE(hidden & kAttrHidden);
    EXPECT_TRUE(hidden & kAttrCanRename);
    const uint32_t plain = shellFolder->GetAttributesOf(Names({"plain.txt"}), all);
    EXPECT_EQ(plain & (kAttrHidden | kAttrFolder | kAttrLink | kAttrShare), 0u);
    EXPECT_TRUE(plain & kAttrStream);
    const uint32_t link = shellFolder->GetAttributesOf(Names({"link"}), all);
    EXPECT_TRUE((link & kAttrLink) && (link & kAttrFolder));
    EXPECT_EQ(link & kAttrStream, 0u);
    EXPECT_EQ(shellFolder->GetAttributesOf(Names({"plain.txt"}), kAttrCanCopy), kAttrCanCopy);
    EXPECT_EQ(shellFolder->GetAttributesOf(Names({"missing"}), all), 0u);
    EXPECT_EQ(shellFolder->EnumObjects(kEnumNonFolders).size(), 1u);
    // The hidden file is listed only when kEnumIncludeHidden is given.
    EXPECT_EQ(shellFolder->EnumObjects(kEnumNonFolders | kEnumIncludeHidden).size(), 2u);
    EXPECT_EQ(shellFolder->EnumObjects(kEnumFolders).size(), 3u);  // sub, link and the fixture's media
}

// Under Name and Size, folders come before files. Size orders by byte count (5 after 1), Type by
// extension (png before txt), and Modified by time.
TEST_F(ShellNamespaceTest, ColumnsCompareFoldersFirst) {
    const fs::path folder = home_.Work();
    MakeFile(folder / "b.txt", "12345");
    MakeFile(folder / "A.png", "1");
    fs::create_directory(folder / "z");
    const std::unique_ptr<TShellFolder> shellFolder = ShellGetFolderFromIdList(ShellGetIdListFromPath(folder.string()));
    ASSERT_TRUE(shellFolder);
    const auto compare = [&](TShellColumn column, const char* a, const char* b) {
        return shellFolder->CompareIDs(column, Names({a}), Names({b}));
    };
    EXPECT_LT(compare(TShellColumn::Name, "z", "A.png"), 0);
    EXPECT_LT(compare(TShellColumn::Name, "A.png", "b.txt"), 0);
    EXPECT_EQ(compare(TShellColumn::Name, "b.txt", "b.txt"), 0);
    EXPECT_GT(compare(TShellColumn::Size, "b.txt", "A.png"), 0);
    EXPECT_LT(compare(TShellColumn::Type, "A.png", "b.txt"), 0);
    EXPECT_LT(compare(TShellColumn::Size, "z", "A.png"), 0);
    // Makes b.txt an hour older than A.png, so the Modified order differs from the name order.
    fs::last_write_time(folder / "b.txt", fs::last_write_time(folder / "A.png") - std::chrono::hours(1));
    EXPECT_LT(compare(TShellColumn::Modified, "b.txt", "A.png"), 0);
}

}  // namespace
}  // namespace vantrel
