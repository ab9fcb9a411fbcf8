#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include <QTimer>

#include "controls/common/run_without_freezing.h"

namespace vantrel {
namespace {

TEST(RunWithoutFreezing, TheWorkRunsOffTheGuiThreadWhileItServesTimers) {
    std::atomic<bool> timerRan = false;
    std::thread::id workThread;
    QTimer::singleShot(0, [&] { timerRan = true; });
    RunWithoutFreezing([&] {
        workThread = std::this_thread::get_id();
        // The work lasts until the GUI thread has served the timer: a frozen thread never would.
        while (!timerRan) std::this_thread::yield();
    });
    EXPECT_NE(workThread, std::this_thread::get_id());
}

TEST(RunWithoutFreezing, TheWorksExceptionIsRaisedToTheCaller) {
    EXPECT_THROW(RunWithoutFreezing([] { throw std::runtime_error("failed"); }), std::runtime_error);
    int runs = 0;
    RunWithoutFreezing([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "quick work returns too";
}

}  // namespace
}  // namespace vantrel
