/*
 * Tests RunWithoutFreezing(window, work). With the window shown, the work is expected to run on
 * another thread while the calling GUI thread keeps serving events. The worker must also see the
 * caller's picture limits, and an exception from the work must be rethrown to the caller. With a
 * window not yet shown, the work runs on the calling thread and no events are served.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <QTimer>
#include <QWidget>

#include "platform/picture_limits.h"
#include "qt_support/run_without_freezing.h"

namespace vantrel {
namespace {

TEST(RunWithoutFreezing, TheWorkRunsOffTheGuiThreadWhileItServesTimers) {
    QWidget window;
    window.show();
    std::atomic<bool> timerRan = false;
    std::thread::id workThread;
    // A zero-delay timer queued before the call can only fire if the GUI thread processes events
    // during RunWithoutFreezing.
    QTimer::singleShot(0, [&] { timerRan = true; });
    RunWithoutFreezing(window, [&] {
        workThread = std::this_thread::get_id();
        // The work lasts until the GUI thread has served the timer: a frozen thread never would.
        while (!timerRan) std::this_thread::yield();
    });
    // The recorded id differs from the test's own thread, so the work ran elsewhere.
    EXPECT_NE(workThread, std::this_thread::get_id());
}

TEST(RunWithoutFreezing, TheWorkerWorksUnderTheCallersPictureLimits) {
    QWidget window;
    window.show();
    PictureLimits small;
    small.maxPixels = 100;
    // The scope sets maxPixels to 100 on the calling thread only, so reading 100 in the work
    // proves the limits were carried to the worker.
    const TPictureLimitsScope scope(small);
    int64_t seen = 0;
    RunWithoutFreezing(window, [&] { seen = CurrentPictureLimits().maxPixels; });
    EXPECT_EQ(seen, 100);
}

TEST(RunWithoutFreezing, TheWorksExceptionIsRaisedToTheCaller) {
    QWidget window;
    window.show();
    EXPECT_THROW(RunWithoutFreezing(window, [] { throw std::runtime_error("failed"); }), std::runtime_error);
    int runs = 0;
    // A normal call after the throwing one still runs its work exactly once.
    RunWithoutFreezing(window, [&] { ++runs; });
    EXPECT_EQ(runs, 1) << "quick work returns too";
}

TEST(RunWithoutFreezing, AWindowNotShownYetRunsTheWorkInPlaceWithoutServingEvents) {
    QWidget window;
    bool timerRan = false;
    // Unlike the first test, no thread waits on this timer, so it stays pending unless events are
    // processed.
    QTimer::singleShot(0, [&] { timerRan = true; });
    std::thread::id workThread;
    RunWithoutFreezing(window, [&] { workThread = std::this_thread::get_id(); });
    EXPECT_EQ(workThread, std::this_thread::get_id());
    EXPECT_FALSE(timerRan) << "nothing reaches a window still being built";
}

}  // namespace
}  // namespace vantrel
