/*
 * Checks that ClearHistory deletes the history logs and ~templist.tmp under the home that
 * VANTREL_HOME names, while keep.log and vantrel.ini stay.
 */
#include "options/history_clearing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "conversion/history_log.h"
#include "platform/user_folder.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

TEST(HistoryClearing, RemovesTheLogsAndTheSavedListButNothingElse) {
    const testing::TempFolder home;
    // The last argument 1 replaces any VANTREL_HOME already set, so HistoryFolder and UserFile
    // point into the temporary folder.
    setenv("VANTREL_HOME", home.Path().c_str(), 1);
    std::filesystem::create_directories(HistoryFolder());
    for (const char* name : {"2026-12-01.txt", "2026-12-02.txt", "keep.log"})
        testing::WriteFileBytes(HistoryFolder() / name, "x");
    testing::WriteFileBytes(UserFile("~templist.tmp"), "x");
    testing::WriteFileBytes(UserFile("vantrel.ini"), "x");
    ClearHistory();
    EXPECT_FALSE(std::filesystem::exists(HistoryFolder() / "2026-12-01.txt"));
    EXPECT_FALSE(std::filesystem::exists(UserFile("~templist.tmp")));
    EXPECT_TRUE(std::filesystem::exists(HistoryFolder() / "keep.log"));
    EXPECT_TRUE(std::filesystem::exists(UserFile("vantrel.ini")));
    ClearHistory();  // nothing left to delete is no fault
    // Later tests in the same process would otherwise still resolve paths into the removed folder.
    unsetenv("VANTREL_HOME");
}

}  // namespace
}  // namespace vantrel
