/*
 * Tests XdgOpenLauncher by putting a fake xdg-open script first on PATH. A document path full of
 * shell characters must reach the script as one argument, and OpenDocument returns false when no
 * such program is found. ScopedPath restores PATH when each test ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "export/launcher.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

std::string CurrentPath() { return getenv("PATH") ? getenv("PATH") : ""; }

// Sets PATH for one test.
class ScopedPath {
public:
    // setenv with overwrite 1 replaces PATH, and the destructor puts the saved value back.
    explicit ScopedPath(const std::string& value) : saved_(CurrentPath()) { setenv("PATH", value.c_str(), 1); }
    ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::string saved_;
};

TEST(XdgOpenLauncher, HandsTheFileToXdgOpenAsOneArgument) {
    TempFolder folder;
    const fs::path received = folder / "received";
    // The script writes the argument count and first argument to a .part file and then renames it,
    // so the test never reads a half-written result.
    WriteFileBytes(folder / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + received.string() + ".part'\nmv '" +
                                            received.string() + ".part' '" + received.string() + "'\n");
    ASSERT_EQ(::chmod((folder / "xdg-open").c_str(), 0755), 0);
    const ScopedPath path(folder.Path().string() + ":" + CurrentPath());

    const fs::path document = folder / "my art; $(touch oops) 'x'.htm";
    EXPECT_TRUE(XdgOpenLauncher().OpenDocument(document));
    // OpenDocument may return before the script runs, so the test polls for up to 500 × 10 ms = 5
    // s.
    for (int wait = 0; wait < 500 && !fs::exists(received); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFileBytes(received), "1|" + document.string());
    // No file named oops in the working folder shows the path was never run through a shell.
    EXPECT_FALSE(fs::exists("oops"));
}

TEST(XdgOpenLauncher, AnswersFalseWithoutXdgOpen) {
    TempFolder folder;
    // PATH holds only an empty folder, so no xdg-open can be found.
    const ScopedPath path(folder.Path().string());
    EXPECT_FALSE(XdgOpenLauncher().OpenDocument(folder / "a.htm"));
}

}  // namespace
}  // namespace vantrel
