#include <gtest/gtest.h>

#include <QTest>

#include "controls/shell/change_handler_thread.h"
#include "controls/shell/message_recorder.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using testing::MessageRecorder;
using testing::TempFolder;

constexpr int kFolderChanged = 1125;
constexpr uint32_t kNames = kNotifyFileName | kNotifyDirName;

int OpenDescriptors() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

std::vector<fs::path> MakeFolders(const TempFolder& root, int count) {
    std::vector<fs::path> folders;
    for (int index = 0; index < count; ++index) {
        folders.push_back(root / ("folder" + std::to_string(index)));
        fs::create_directory(folders.back());
    }
    return folders;
}

TEST(FolderWatcher, SixtyThreeSlotsAndNoMore) {
    const TempFolder root;
    const std::vector<fs::path> folders = MakeFolders(root, 64);
    TChangeHandlerThread watcher(nullptr, kFolderChanged);
    int slot = -2;
    for (int index = 0; index < 63; ++index) {
        ASSERT_TRUE(watcher.WatchFolder(folders[static_cast<size_t>(index)], kNames, false, slot));
        EXPECT_EQ(slot, index);
    }
    const int descriptors = OpenDescriptors();
    EXPECT_FALSE(watcher.WatchFolder(folders[63], kNames, false, slot));
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    watcher.UnwatchAll();
    EXPECT_TRUE(watcher.WatchFolder(folders[63], kNames, false, slot));
    EXPECT_EQ(slot, 0);
}

TEST(FolderWatcher, RefusesWhatItCannotWatch) {
    const TempFolder root;
    TChangeHandlerThread watcher(nullptr, kFolderChanged);
    int slot = 5;
    EXPECT_FALSE(watcher.WatchFolder("", kNames, false, slot));
    EXPECT_EQ(slot, -1);
    EXPECT_FALSE(watcher.WatchFolder(root.Path(), kNames, true, slot));
    EXPECT_FALSE(watcher.WatchFolder(root / "missing", kNames, false, slot));
    testing::WriteFileBytes(root / "file", "x");
    EXPECT_FALSE(watcher.WatchFolder(root / "file", kNames, false, slot));
}

TEST(FolderWatcher, OneChangePostsOneMessageWithItsSlot) {
    const TempFolder root;
    const std::vector<fs::path> folders = MakeFolders(root, 2);
    MessageRecorder owner;
    TChangeHandlerThread watcher(&owner, kFolderChanged);
    int slot = -1;
    ASSERT_TRUE(watcher.WatchFolder(folders[0], kNames, false, slot));
    ASSERT_TRUE(watcher.WatchFolder(folders[1], kNames, false, slot));
    ASSERT_EQ(slot, 1);
    testing::WriteFileBytes(folders[1] / "touched", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.messages.empty(); }, 5000));
    QTest::qWait(200);
    ASSERT_EQ(owner.messages.size(), 1u);
    EXPECT_EQ(owner.messages[0], std::make_pair(kFolderChanged, intptr_t{1}));

    owner.messages.clear();
    fs::rename(folders[1] / "touched", folders[1] / "moved");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.messages.empty(); }, 5000));
    fs::remove(folders[1] / "moved");
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.messages.size() >= 2; }, 5000));
}

TEST(FolderWatcher, AGoneFolderFreesItsSlot) {
    const TempFolder root;
    const std::vector<fs::path> folders = MakeFolders(root, 2);
    MessageRecorder owner;
    TChangeHandlerThread watcher(&owner, kFolderChanged);
    int slot = -1;
    ASSERT_TRUE(watcher.WatchFolder(folders[0], kNames, false, slot));
    fs::remove(folders[0]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner.messages.empty(); }, 5000));
    QTest::qWait(100);
    ASSERT_TRUE(watcher.WatchFolder(folders[1], kNames, false, slot));
    EXPECT_EQ(slot, 0);
}

TEST(FolderWatcher, DestroyingClosesEveryDescriptor) {
    const TempFolder root;
    const std::vector<fs::path> folders = MakeFolders(root, 3);
    const int before = OpenDescriptors();
    {
        TChangeHandlerThread watcher(nullptr, kFolderChanged);
        int slot = -1;
        for (const fs::path& folder : folders) ASSERT_TRUE(watcher.WatchFolder(folder, kNames, false, slot));
        EXPECT_GT(OpenDescriptors(), before);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace vantrel
