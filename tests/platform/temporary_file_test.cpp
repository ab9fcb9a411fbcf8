#include "platform/temporary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "support/child_restrictions.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Moves a new temporary file to each taken name of the folder, then to free.bmp; answers what
// went wrong, nothing when each taken name was refused with EEXIST and the free one taken.
std::string MoveAfterTryingTakenNames(const fs::path& folder) {
    TTemporaryFile temporary(folder, folder / "taken.bmp");
    if (!fs::path(temporary.Path()).filename().string().starts_with(".vantrel-")) return "named " + temporary.Path();
    if (!temporary.WriteAll("new")) return "not written";
    for (const char* taken : {"taken.bmp", "folder.bmp", "link.bmp"}) {
        if (temporary.MoveToNewName(folder / taken)) return std::string("moved to ") + taken;
        if (errno != EEXIST) return std::string("no EEXIST for ") + taken;
    }
    return temporary.MoveToNewName(folder / "free.bmp") ? std::string() : "not moved to free.bmp";
}

// Also where the file system has neither a rename that refuses to replace nor hard links, whose
// calls a child of the test refuses: a file of the name is then never replaced all the same.
TEST(TemporaryFile, TakesANewNameButNeverOneThatIsTaken) {
    for (const bool noReplaceCallsRefused : {false, true}) {
        const testing::TempFolder folder;
        testing::WriteFileBytes(folder / "taken.bmp", "old");
        fs::create_directory(folder / "folder.bmp");
        fs::create_symlink(folder / "nothing.bmp", folder / "link.bmp");
        EXPECT_EXIT(
            {
                if (noReplaceCallsRefused && !testing::RefuseNoReplaceCalls()) ::_exit(2);
                const std::string problem = MoveAfterTryingTakenNames(folder.Path());
                std::fputs(problem.c_str(), stderr);
                ::_exit(problem.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << noReplaceCallsRefused;
        EXPECT_EQ(testing::ReadFileBytes(folder / "taken.bmp"), "old");
        EXPECT_EQ(testing::ReadFileBytes(folder / "free.bmp"), "new");
        EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"taken.bmp", "folder.bmp", "link.bmp", "free.bmp"}))
            << noReplaceCallsRefused;
    }
}

TEST(TemporaryFile, IsRemovedWhenDroppedBeforeItHasAName) {
    const testing::TempFolder folder;
    { TTemporaryFile temporary(folder.Path(), folder / "a.bmp"); }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace vantrel
