/*
 * Checks PendingFile, which holds writes in its Stream and places them at the target only on
 * Commit. The old contents stay until then, Commit keeps the target's mode and writes through a
 * symbolic link to the file the link names, and a PendingFile dropped without Commit leaves
 * nothing behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "export/pending_file.h"
#include "platform/errors.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace testing;
namespace fs = std::filesystem;

void WriteText(TStream& stream, const std::string& text) {
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

TEST(PendingFile, TheTargetChangesOnlyAtCommitAndKeepsItsMode) {
    TempFolder folder;
    const fs::path target = folder / "out.txt";
    WriteFileBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    PendingFile file(target);
    WriteText(file.Stream(), "new contents");
    EXPECT_EQ(ReadFileBytes(target), "old") << "unchanged while written";
    file.Commit();

    EXPECT_EQ(ReadFileBytes(target), "new contents");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
    // Only out.txt is in the folder, so no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
    // After Commit, asking for the stream throws.
    EXPECT_THROW(file.Stream(), EWriteError) << "complete";
}

TEST(PendingFile, ALinkKeepsPointingAtTheReplacedFile) {
    TempFolder folder;
    WriteFileBytes(folder / "real.txt", "old");
    fs::create_symlink("real.txt", folder / "link.txt");
    PendingFile file(folder / "link.txt");
    WriteText(file.Stream(), "new");
    file.Commit();
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(ReadFileBytes(folder / "real.txt"), "new");
}

TEST(PendingFile, WithoutCommitNothingIsLeft) {
    TempFolder folder;
    {
        PendingFile file(folder / "never.txt");
        WriteText(file.Stream(), "partial");
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // A missing folder fails at construction.
    EXPECT_THROW(PendingFile(folder / "missing" / "x.txt"), EFCreateError);
}

}  // namespace
}  // namespace vantrel
