/*
 * Tests the device change handler against a fake mount table. Rescan compares the table with its
 * last state and delivers arrivals and removals later, through the event loop, so those tests wait
 * for the log. Notify hands one given message at once to every subscriber, in the order they were
 * added. Subscriber writes its name and the message's WParam into a log shared by all subscribers,
 * and can throw after logging. The last test feeds mount table text straight to
 * BrowsableMountPoints and checks IsNetDriveConnected.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/shell/device_change_handler.h"
#include "controls/shell/fake_mount_table.h"
#include "gui_support/scoped_message_boxes.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

using testing::FakeMountTable;
const std::string& kWithStick = testing::kMountsWithStick;

// Records the calls of every subscriber into one shared log.
struct Subscriber : TDeviceChangeSubscriber {
    Subscriber(std::vector<std::pair<std::string, intptr_t>>& log, std::string name, bool raises = false)
        : log(log), name(std::move(name)), raises(raises) {}
    void DeviceChanged(TQsDeviceChangeHandler&, TDeviceChangeMessage& message) override {
        log.emplace_back(name, message.WParam);
        // Logging comes first, so even a raising subscriber leaves its entry.
        if (raises) throw Error("the drive list could not be read");
    }
    std::vector<std::pair<std::string, intptr_t>>& log;
    std::string name;
    bool raises;
};

TEST(DeviceNotifier, SubscribersHearMountsInOrder) {
    FakeMountTable table;
    TQsDeviceChangeHandler handler;
    std::vector<std::pair<std::string, intptr_t>> log;
    Subscriber first(log, "first"), second(log, "second");
    handler.Add(&first);
    handler.Add(&second);

    table.Set(kWithStick);
    handler.Rescan();
    // Delivery is asynchronous, so wait up to 5 seconds for both entries.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }, 5000));
    EXPECT_EQ(log, (std::vector<std::pair<std::string, intptr_t>>{{"first", kDeviceArrival}, {"second", kDeviceArrival}}));

    log.clear();
    // The stick's line is gone, so the first subscriber hears kDeviceRemoveComplete.
    table.Set("21 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    handler.Rescan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() >= 2; }, 5000));
    EXPECT_EQ(log[0], std::make_pair(std::string("first"), kDeviceRemoveComplete));

    log.clear();
    handler.Rescan();
    QTest::qWait(100);
    EXPECT_TRUE(log.empty()) << "an unchanged table posts nothing";
}

TEST(DeviceNotifier, ARaisingSubscriberIsShownAndTheNextStillRuns) {
    const testing::ScopedMessageBoxes boxes;
    FakeMountTable table;
    TQsDeviceChangeHandler handler;
    std::vector<std::pair<std::string, intptr_t>> log;
    Subscriber raising(log, "raising", true), next(log, "next");
    handler.Add(&raising);
    handler.Add(&next);
    TDeviceChangeMessage message{WM_RZDEVICECHANGE, kDeviceArrival, 0, 0};
    // Notify runs synchronously: the raising subscriber's error becomes one message box, and the
    // next subscriber is still called.
    handler.Notify(message);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].first, "next");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "the drive list could not be read");
}

TEST(DeviceNotifier, RemoveTakesOneEntryAndInactiveCallsNone) {
    FakeMountTable table;
    TQsDeviceChangeHandler handler;
    std::vector<std::pair<std::string, intptr_t>> log;
    Subscriber twice(log, "twice");
    handler.Add(&twice);
    handler.Add(&twice);
    // Added twice and removed once, the subscriber keeps one entry and hears the message once.
    handler.Remove(&twice);
    TDeviceChangeMessage message{WM_RZDEVICECHANGE, kDeviceArrival, 0, 0};
    handler.Notify(message);
    EXPECT_EQ(log.size(), 1u);
    // With Active false, Notify calls no subscriber.
    handler.Active = false;
    handler.Notify(message);
    EXPECT_EQ(log.size(), 1u);
}

TEST(DeviceNotifier, MountTableKeepsWhatAUserBrowses) {
    const std::string table =
        "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "22 21 0:5 / /proc rw - proc proc rw\n"
        "23 21 0:6 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "24 21 8:17 / /run/media/user/My\\040Stick rw - vfat /dev/sdb1 rw\n"
        "25 21 0:7 / /srv/share rw shared:5 - nfs4 server:/share rw\n"
        "26 21 8:2 / /dev/shm rw - ext4 /dev/sda2 rw\n"
        "garbage line\n"
        "27 21 8:3 / /data rw - xfs /dev/sdc1 rw\n";
    // Kept are the root, the stick with \040 decoded to a space, the nfs4 share and /data. Dropped
    // are /proc, the tmpfs under /run/user, /dev/shm and the unparsable line.
    const std::vector<TMountPoint> mounts = BrowsableMountPoints(table);
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[0], (TMountPoint{"/", "ext4"}));
    EXPECT_EQ(mounts[1], (TMountPoint{"/run/media/user/My Stick", "vfat"}));
    EXPECT_EQ(mounts[2], (TMountPoint{"/srv/share", "nfs4"}));
    EXPECT_EQ(mounts[3], (TMountPoint{"/data", "xfs"}));
    // A mount that is not a network file system counts as connected even at a missing path; a cifs
    // mount at a missing path does not.
    EXPECT_TRUE(IsNetDriveConnected(TMountPoint{"/gone", "ext4"}));
    EXPECT_TRUE(IsNetDriveConnected(TMountPoint{"/", "nfs"}));
    EXPECT_FALSE(IsNetDriveConnected(TMountPoint{"/no/such/share", "cifs"}));
    // An empty table still yields one mount point.
    EXPECT_EQ(BrowsableMountPoints("").size(), 1u);
}

}  // namespace
}  // namespace vantrel
