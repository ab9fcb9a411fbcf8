#include "platform/temporary_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFile, TakesANewNameButNeverOneThatIsTaken) {
    const testing::TempFolder folder;
    testing::WriteFileBytes(folder / "taken.bmp", "old");
    fs::create_directory(folder / "folder.bmp");
    TTemporaryFile temporary(folder.Path(), folder / "taken.bmp");
    EXPECT_TRUE(fs::path(temporary.Path()).filename().string().starts_with(".vantrel-")) << temporary.Path();
    ASSERT_TRUE(temporary.WriteAll("new"));
    for (const char* taken : {"taken.bmp", "folder.bmp"}) {
        EXPECT_FALSE(temporary.MoveToNewName(folder / taken)) << taken;
        EXPECT_EQ(errno, EEXIST) << taken;
    }
    EXPECT_EQ(testing::ReadFileBytes(folder / "taken.bmp"), "old");
    EXPECT_TRUE(temporary.MoveToNewName(folder / "free.bmp"));
    EXPECT_EQ(testing::ReadFileBytes(folder / "free.bmp"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3);
}

TEST(TemporaryFile, IsRemovedWhenDroppedBeforeItHasAName) {
    const testing::TempFolder folder;
    { TTemporaryFile temporary(folder.Path(), folder / "a.bmp"); }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace vantrel
