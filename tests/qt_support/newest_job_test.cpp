/*
 * Tests for TNewestJob, whose Start takes a work and a completion. The first test expects a second
 * Start, made while the first work runs, to request a stop through StopToken, to start the newer
 * work only after the older one has ended, to drop the older completion, and to emit Ended once
 * for both. The second test expects a thrown work to skip its completion, to end the job, and to
 * show the exception text in a message box only after Ended.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gui_support/event_wait.h"
#include "gui_support/scoped_message_boxes.h"
#include "qt_support/newest_job.h"

namespace vantrel {
namespace {

// The first work spins until a stop is requested, so it can only end because the second Start
// asked it to.
TEST(NewestJob, ANewerWorkStopsTheRunningOneDropsItsResultAndRunsWhenItHasEnded) {
    TNewestJob job;
    QSignalSpy ended(&job, &TNewestJob::Ended);
    std::atomic<bool> firstStopped = false;
    std::atomic<bool> secondStarted = false;
    std::vector<int> done;
    job.Start(
        [&] {
            while (!job.StopToken().StopRequested()) std::this_thread::yield();
            firstStopped = true;
        },
        [&] { done.push_back(1); });
    // secondStarted copies firstStopped at the moment the newer work begins, which shows whether
    // the older one had already ended.
    job.Start([&] { secondStarted = static_cast<bool>(firstStopped); }, [&] { done.push_back(2); });
    EXPECT_TRUE(job.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, testing::kEventWaitMs));
    EXPECT_TRUE(secondStarted) << "the newer work starts once the older has ended";
    EXPECT_EQ(done, std::vector<int>{2});
    EXPECT_FALSE(job.Busy());
    // Once the job is idle, a new Start runs at once, and its completion is added after 2.
    job.Start([] {}, [&] { done.push_back(3); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 2; }, testing::kEventWaitMs));
    EXPECT_EQ(done, (std::vector<int>{2, 3}));
}

TEST(NewestJob, AFailedWorkEndsTheJobAndItsErrorIsShownAfterwards) {
    testing::ScopedMessageBoxes boxes;
    TNewestJob job;
    // Starts at 1, so a missing Ended leaves it nonzero and the check below fails.
    size_t boxesAtEnd = 1;
    // Counts the boxes at the moment Ended fires; 0 there and 1 afterwards means the error is
    // shown after the job ends.
    QObject::connect(&job, &TNewestJob::Ended, [&] { boxesAtEnd = boxes.Boxes().size(); });
    bool done = false;
    job.Start([] { throw std::runtime_error("the load failed"); }, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.Busy(); }, testing::kEventWaitMs));
    EXPECT_FALSE(done);
    EXPECT_EQ(boxesAtEnd, 0u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "the load failed");
}

}  // namespace
}  // namespace vantrel
