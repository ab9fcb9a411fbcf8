/*
 * Supplies the painters' time: steady-clock milliseconds and thread sleeps by default, and
 * TGIFSteadyClock's queue of steps that its owner drains. A process-wide factory, guarded by a
 * mutex, decides which clock new images get.
 */
#include "formats/gif/gif_painter_clock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace vantrel {

namespace {

struct InstalledFactory {
    std::mutex lock;
    TGIFPainterClockFactory factory;
};

InstalledFactory& Installed() {
    static InstalledFactory installed;
    return installed;
}

}  // namespace

int64_t TGIFPainterClock::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TGIFPainterClock::Sleep(int64_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void TGIFSteadyClock::Schedule(int64_t milliseconds, std::function<void()> step) {
    // Steps due at the same time run in the order they were scheduled.
    steps_.emplace(NowMilliseconds() + milliseconds, std::move(step));
}

int64_t TGIFSteadyClock::RunDueSteps() {
    while (!steps_.empty() && steps_.begin()->first <= NowMilliseconds()) {
        // Each step is taken out before it runs, so a step that schedules another does not disturb
        // the loop.
        std::function<void()> step = std::move(steps_.begin()->second);
        steps_.erase(steps_.begin());
        step();
    }
    // An overdue step answers 0, not a negative wait.
    return steps_.empty() ? -1 : std::max<int64_t>(steps_.begin()->first - NowMilliseconds(), 0);
}

void InstallGIFPainterClockFactory(TGIFPainterClockFactory factory) {
    InstalledFactory& installed = Installed();
    const std::lock_guard guard(installed.lock);
    installed.factory = std::move(factory);
}

std::shared_ptr<TGIFPainterClock> NewGIFPainterClock() {
    InstalledFactory& installed = Installed();
    const std::lock_guard guard(installed.lock);
    if (installed.factory) return installed.factory();
    return std::make_shared<TGIFSteadyClock>();
}

}  // namespace vantrel
