#include "conversion/free_name_writer.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "support/child_restrictions.h"
#include "support/temp_folder.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Another program makes a file of the name while the output is written: it is never written over,
// whichever way the name was chosen, and no temporary file is left.
TEST(FreeNameWriter, AFileMadeUnderTheNameWhileTheOutputIsWrittenIsKept) {
    const TempFolder folder;
    const std::string name = (folder / "a.bmp").string();
    const auto writeWhileAnotherTakesTheName = [&](const std::string& path) {
        WriteFileBytes(name, "theirs");
        WriteFileBytes(path, "ours");
        return true;
    };
    EXPECT_EQ(WriteAsNewFile(name, writeWhileAnotherTakesTheName), TNewFileResult::NameTaken);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"a.bmp"});
    EXPECT_EQ(ReadFileBytes(name), "theirs");

    fs::remove(name);
    EXPECT_EQ(WriteUnderFreeName(name, "_", writeWhileAnotherTakesTheName), (folder / "a_2.bmp").string());
    EXPECT_EQ(ReadFileBytes(name), "theirs");
    EXPECT_EQ(ReadFileBytes(folder / "a_2.bmp"), "ours");
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"a.bmp", "a_2.bmp"}));
}

TEST(FreeNameWriter, AFreeNameIsWrittenAndAFailedWriteLeavesNothing) {
    const TempFolder folder;
    const std::string name = (folder / "b.bmp").string();
    EXPECT_EQ(WriteAsNewFile(name, [](const std::string&) { return false; }), TNewFileResult::NotWritten);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_EQ(WriteAsNewFile(name,
                             [](const std::string& path) {
                                 WriteFileBytes(path, "ours");
                                 return true;
                             }),
              TNewFileResult::Written);
    EXPECT_EQ(ReadFileBytes(name), "ours");
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"b.bmp"});
}

// Where no way to a new name is left (no rename that refuses to replace, no hard links, and the
// placeholder not made or not renamed over), the output fails with the system's reason and leaves
// no file: neither the temporary file nor the placeholder. The calls are refused in a child once
// the output is written.
TEST(FreeNameWriter, AnOutputThatCannotTakeItsNameFailsWithTheReasonAndLeavesNoFile) {
    struct Case {
        const char* name;
        bool (*refuse)();
        const char* reason;
    };
    const Case cases[] = {
        {"placeholder not made", [] { return RefuseNoReplaceCallsAnd({{SYS_openat, EACCES}}); }, "Permission denied"},
        {"placeholder not renamed over",
         [] {
#ifdef SYS_rename
             return RefuseNoReplaceCallsAnd({{SYS_rename, EBUSY}, {SYS_renameat, EBUSY}});
#else
             return RefuseNoReplaceCallsAnd({{SYS_renameat, EBUSY}});
#endif
         },
         "Device or resource busy"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        const std::string name = (folder / "a.bmp").string();
        EXPECT_EXIT(
            {
                try {
                    WriteAsNewFile(name, [&](const std::string& path) {
                        WriteFileBytes(path, "ours");
                        return c.refuse();
                    });
                } catch (const std::exception& error) {
                    std::fputs(error.what(), stderr);
                    ::_exit(0);
                }
                ::_exit(1);
            },
            ::testing::ExitedWithCode(0), std::string("Cannot write file .*a\\.bmp.*: ") + c.reason)
            << c.name;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << c.name;
    }
}

}  // namespace
}  // namespace vantrel::testing
