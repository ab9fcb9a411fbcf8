/*
 * Checks the script path list helpers: how many chosen scripts fit the context list, merging into
 * a sorted file with CRLF line ends and one copy of each path, refusing line breaks in paths
 * before writing, and duplicate removal that counts letter case.
 */
#include "options/script_path_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/errors.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;
using Paths = std::vector<std::string>;

TEST(ScriptPathLists, OnlyTheChosenScriptsThatFitJoinTheContextList) {
    const Paths five = {"a", "b", "c", "d", "e"};
    struct Case {
        int count;
        Paths added;
        int availableAfter;
    };
    // The cases show a limit of ten: with 8 listed only "a" and "b" fit, leaving 0; with none
    // listed all five fit, leaving 5; at 10 or 12 none fit and 0 remain.
    for (const Case& c : {Case{8, {"a", "b"}, 0}, Case{0, five, 5}, Case{10, {}, 0}, Case{12, {}, 0}}) {
        const Paths added = ContextScriptsThatFit(c.count, five);
        EXPECT_EQ(added, c.added) << c.count;
        EXPECT_EQ(ContextScriptsAvailable(c.count + static_cast<int>(added.size())), c.availableAfter) << c.count;
    }
}

TEST(ScriptPathLists, AddingToTheContextListSortsAndKeepsOneOfEach) {
    const TempFolder folder;
    const auto shlex = folder / "Shlex.ini";
    std::string nine;
    for (int i = 1; i <= 9; ++i) nine += "/s/" + std::to_string(i) + ".qxs\r\n";
    WriteFileBytes(shlex, nine);
    AddScriptsToContextList(shlex, {"/s/b.qxs", "/s/a.qxs", "/s/5.qxs"});
    const Paths lines = LoadScriptPathList(shlex);
    // Nine lines plus b and a make 11, because 5.qxs is already listed.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(lines.front(), "/s/1.qxs");
    EXPECT_EQ(lines.back(), "/s/b.qxs");

    const auto fresh = folder / "new/Shlex.ini";
    std::filesystem::create_directories(fresh.parent_path());
    // The file does not exist yet, and the repeated path still gives a single line.
    AddScriptsToContextList(fresh, {"/s/x.qxs", "/s/x.qxs"});
    EXPECT_EQ(ReadFileBytes(fresh), "/s/x.qxs\r\n");
}

TEST(ScriptPathLists, APathWithALineBreakWritesNothing) {
    const TempFolder folder;
    const auto shlex = folder / "Shlex.ini";
    WriteFileBytes(shlex, "/s/a.qxs\r\n");
    EXPECT_THROW(AddScriptsToContextList(shlex, {"/s/b.qxs\n/s/c.qxs"}), EWriteError);
    EXPECT_THROW(SaveScriptPathList(shlex, {"/s/ok.qxs", "/s/b\r.qxs"}), EWriteError);
    EXPECT_EQ(ReadFileBytes(shlex), "/s/a.qxs\r\n");
    EXPECT_TRUE(LoadScriptPathList(folder / "missing.ini").empty());
}

TEST(ScriptPathLists, DuplicatesGoWithLetterCaseCounting) {
    Paths entries = {"a", "a", "A", "b", "b", "b", "a"};
    RemoveAdjacentDuplicates(entries);
    EXPECT_EQ(entries, (Paths{"a", "A", "b", "a"}));
    SortWithoutDuplicates(entries);
    EXPECT_EQ(entries, (Paths{"A", "a", "b"}));
    Paths mixed = {"b", "a", "A", "B", "a"};
    SortWithoutDuplicates(mixed);
    // Letters are ordered regardless of case, with the capital first on a tie, so "B" follows "a";
    // plain byte order would put "B" first.
    EXPECT_EQ(mixed, (Paths{"A", "a", "B", "b"}));
}

}  // namespace
}  // namespace vantrel
