/*
 * Tests a watcher that posts a message to its owner when a watched folder changes. Each
 * WatchFolder call reports the slot it took, and that slot comes back as the WParam of the message
 * the watcher posts. The fixture makes 64 folders under a temporary root so the 63-slot limit can
 * be reached. MessageRecorder collects the posted messages while QTest::qWaitFor spins the event
 * loop. Open descriptors are counted from /proc/self/fd to check that refused watches and
 * destruction leave nothing open.
 */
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
// Asks for changes to file and folder names, which the create, rename and remove steps below all
// produce.
constexpr uint32_t kNames = kNotifyFileName | kNotifyDirName;

int OpenDescriptors() {
    // The iterator holds a descriptor of its own while it counts, but it does so on every call, so
    // comparing two counts still holds.
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A scratch folder with 64 folders to watch and an owner recording the messages.
class FolderWatcher : public ::testing::Test {
protected:
    void SetUp() override {
        for (int index = 0; index < 64; ++index) {
            folders_.push_back(root_ / ("folder" + std::to_string(index)));
            fs::create_directory(folders_.back());
        }
    }

    const TempFolder root_;
    std::vector<fs::path> folders_;
    MessageRecorder owner_;
};

// Slots are handed out as 0, 1, 2 and so on. The 64th watch fails without opening a descriptor,
// and after UnwatchAll the first slot is free again.
TEST_F(FolderWatcher, SixtyThreeSlotsAndNoMore) {
    TChangeHandlerThread watcher(nullptr, kFolderChanged);
    // Starts at -2 so the test can see that a failed watch writes -1 rather than leaving the value
    // untouched.
    int slot = -2;
    for (int index = 0; index < 63; ++index) {
        ASSERT_TRUE(watcher.WatchFolder(folders_[static_cast<size_t>(index)], kNames, false, slot));
        EXPECT_EQ(slot, index);
    }
    // Counted after all 63 watches, so only the refused call is measured.
    const int descriptors = OpenDescriptors();
    EXPECT_FALSE(watcher.WatchFolder(folders_[63], kNames, false, slot));
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    watcher.UnwatchAll();
    EXPECT_TRUE(watcher.WatchFolder(folders_[63], kNames, false, slot));
    EXPECT_EQ(slot, 0);
}

// Each of these is refused: an empty path, a call with the third argument set to true, a path that
// does not exist, and a regular file.
TEST_F(FolderWatcher, RefusesWhatItCannotWatch) {
    TChangeHandlerThread watcher(nullptr, kFolderChanged);
    // Starts at 5 to show that the first refusal overwrites the slot with -1.
    int slot = 5;
    EXPECT_FALSE(watcher.WatchFolder("", kNames, false, slot));
    EXPECT_EQ(slot, -1);
    EXPECT_FALSE(watcher.WatchFolder(root_.Path(), kNames, true, slot));
    EXPECT_FALSE(watcher.WatchFolder(root_ / "missing", kNames, false, slot));
    testing::WriteFileBytes(root_ / "file", "x");
    EXPECT_FALSE(watcher.WatchFolder(root_ / "file", kNames, false, slot));
}

TEST_F(FolderWatcher, OneChangePostsOneMessageWithItsSlot) {
    TChangeHandlerThread watcher(&owner_, kFolderChanged);
    int slot = -1;
    ASSERT_TRUE(watcher.WatchFolder(folders_[0], kNames, false, slot));
    ASSERT_TRUE(watcher.WatchFolder(folders_[1], kNames, false, slot));
    ASSERT_EQ(slot, 1);
    testing::WriteFileBytes(folders_[1] / "touched", "");
    // Waits up to 5000 ms for the first message, then 200 ms more, so any extra message from the
    // same write would arrive before the check for exactly one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner_.messages.empty(); }, 5000));
    QTest::qWait(200);
    ASSERT_EQ(owner_.messages.size(), 1u);
    // WParam is 1, the slot of folders_[1], so the message names the folder that changed rather
    // than folders_[0].
    EXPECT_EQ(owner_.messages[0], std::make_pair(kFolderChanged, intptr_t{1}));

    owner_.messages.clear();
    fs::rename(folders_[1] / "touched", folders_[1] / "moved");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner_.messages.empty(); }, 5000));
    fs::remove(folders_[1] / "moved");
    // The rename and the removal each post at least one message, so two or more arrive in total.
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner_.messages.size() >= 2; }, 5000));
}

TEST_F(FolderWatcher, AGoneFolderFreesItsSlot) {
    TChangeHandlerThread watcher(&owner_, kFolderChanged);
    int slot = -1;
    ASSERT_TRUE(watcher.WatchFolder(folders_[0], kNames, false, slot));
    // Removing the watched folder posts a message. After the extra wait its slot is free again, so
    // the next watch reuses slot 0.
    fs::remove(folders_[0]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !owner_.messages.empty(); }, 5000));
    QTest::qWait(100);
    ASSERT_TRUE(watcher.WatchFolder(folders_[1], kNames, false, slot));
    EXPECT_EQ(slot, 0);
}

// Every watch holds descriptors, and the watcher's destructor closes all of them, bringing the
// count back to where it started.
TEST_F(FolderWatcher, DestroyingClosesEveryDescriptor) {
    const int before = OpenDescriptors();
    {
        TChangeHandlerThread watcher(nullptr, kFolderChanged);
        int slot = -1;
        for (size_t index = 0; index < 3; ++index) ASSERT_TRUE(watcher.WatchFolder(folders_[index], kNames, false, slot));
        EXPECT_GT(OpenDescriptors(), before);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace vantrel
