/*
 * Tests TStringList through its public calls: splitting text at line ends, editing by index,
 * name=value lookup, sorted mode with its duplicate settings, and loading and saving files. Each
 * test builds its own list, and the file tests work inside a TempFolder that is removed when the
 * test ends, so no state passes from one test to the next.
 */
#include "platform/string_list.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::TempFolder;

// Feeds the text through SetText and hands back the items, so each split expectation reads as
// input and resulting lines.
std::vector<std::string> LinesOf(std::string_view text) {
    TStringList list;
    list.SetText(text);
    return list.Items();
}

TEST(StringList, SplitsTextAtAnyLineEnd) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LinesOf(""), Lines{});
    EXPECT_EQ(LinesOf("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    // A line end at the very end closes the last line without opening an empty one: "a\r\n" gives
    // one line, while "\n\n" gives two empty ones.
    EXPECT_EQ(LinesOf("a\r\n"), Lines{"a"});
    EXPECT_EQ(LinesOf("\n\n"), (Lines{"", ""}));
    // Only "\r\n" in that order is a single break, so "\n\r" counts as two and leaves an empty
    // line between a and b.
    EXPECT_EQ(LinesOf("a\n\rb"), (Lines{"a", "", "b"}));
    // A zero byte stays inside the line instead of ending the text.
    EXPECT_EQ(LinesOf(std::string_view("x\0y", 3)), Lines{std::string("x\0y", 3)});
}

TEST(StringList, EditsByIndexAndFindsWithoutRegardToCase) {
    TStringList list;
    EXPECT_EQ(list.Add("One"), 0);
    list.Add("three");
    list.Insert(1, "Two");
    // The insert pushed "three" to index 2; IndexOf ignores case, so "TWO" finds "Two" at 1, and a
    // missing string gives -1.
    EXPECT_EQ(list.IndexOf("TWO"), 1);
    EXPECT_EQ(list.IndexOf("four"), -1);
    list.Delete(0);
    // Text puts CRLF after every item, the last one included.
    EXPECT_EQ(list.Text(), "Two\r\nthree\r\n");
    // After the delete only indexes 0 and 1 exist, so reading index 2, deleting -1 and inserting
    // at 3 are all refused.
    EXPECT_THROW(list.Strings(2), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(3, "x"), EStringListError);
}

TEST(StringList, ReadsNamesAndValues) {
    TStringList list;
    // A name is the text before the first '=': "HEIGHT=a=b" gives "a=b" for a lookup of "height"
    // in any case, and a line with no '=' is its own name with an empty value.
    list.SetText("Width=32\nnote\nHEIGHT=a=b\n");
    EXPECT_EQ(list.Names(0), "Width");
    EXPECT_EQ(list.Names(1), "note");
    EXPECT_EQ(list.Values("height"), "a=b");
    EXPECT_EQ(list.Values("note"), "");
}

TEST(StringList, SortedListKeepsOrderAndHonoursDuplicates) {
    TStringList list;
    list.Add("b");
    list.Add("C");
    list.Add("a");
    // Turning sorting on reorders the existing items without regard to case, giving a, b, C.
    list.SetSorted(true);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "C"}));
    // With the default duplicate setting, "B" matches "b" without regard to case, so Add returns
    // that item's index 1 and the count stays 3.
    EXPECT_EQ(list.Add("B"), 1);
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(TDuplicates::dupError);
    // dupError refuses "A" because it matches "a".
    EXPECT_THROW(list.Add("A"), EStringListError);
    list.SetDuplicates(TDuplicates::dupAccept);
    // dupAccept adds the second "A", so the list has 4 items and "C" moves to index 3.
    list.Add("A");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf("c"), 3);
    // A sorted list refuses an insert at a chosen position.
    EXPECT_THROW(list.Insert(0, "z"), EStringListError);
}

TEST(StringList, FilesSaveWithCrLfAndLoadSkippingAByteOrderMark) {
    TempFolder folder;
    TStringList list;
    list.Add("first");
    list.Add("second");
    list.SaveToFile(folder / "list.txt");
    EXPECT_EQ(testing::ReadFileBytes(folder / "list.txt"), "first\r\nsecond\r\n");

    // The UTF-8 byte-order mark is dropped from the first line, and the last line counts even with
    // no line end.
    testing::WriteFileBytes(folder / "bom.txt", "\xEF\xBB\xBFpath/a.jpg\npath/b.jpg");
    TStringList loaded;
    loaded.LoadFromFile(folder / "bom.txt");
    EXPECT_EQ(loaded.Items(), (std::vector<std::string>{"path/a.jpg", "path/b.jpg"}));
    EXPECT_THROW(loaded.LoadFromFile(folder / "missing.txt"), EFOpenError);
    EXPECT_THROW(loaded.LoadFromFile(folder.Path()), EFOpenError);
    // A file grown to one byte over 16 MiB is refused with EReadError, and the list still holds
    // its two earlier items.
    std::filesystem::resize_file(folder / "bom.txt", (uintmax_t{16} << 20) + 1);
    EXPECT_THROW(loaded.LoadFromFile(folder / "bom.txt"), EReadError);
    EXPECT_EQ(loaded.Count(), 2);
}

TEST(StringList, FailedSaveLeavesTheOldFileAndNoTemporaryFiles) {
    TempFolder folder;
    TStringList list;
    list.Add("kept");
    list.SaveToFile(folder / "list.txt");
    EXPECT_THROW(list.SaveToFile(folder / "no-such-folder" / "list.txt"), EFCreateError);
    std::filesystem::create_directory(folder / "taken");
    // A folder at the target name makes the save fail with EWriteError rather than EFCreateError.
    EXPECT_THROW(list.SaveToFile(folder / "taken"), EWriteError);
    EXPECT_EQ(testing::ReadFileBytes(folder / "list.txt"), "kept\r\n");
    int files = 0;
    // Only list.txt and the taken folder may be left, so neither failed save leaves a file behind.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace vantrel
