#include "formats/gif/gif_painter_clock.h"

#include <chrono>
#include <thread>

namespace vantrel {

int64_t TGIFSteadyClock::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TGIFSteadyClock::Sleep(int64_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void TGIFSteadyClock::Schedule(int64_t milliseconds, std::function<void()> step) {
    steps_.emplace(NowMilliseconds() + milliseconds, std::move(step));
}

int64_t TGIFSteadyClock::RunDueSteps() {
    while (!steps_.empty() && steps_.begin()->first <= NowMilliseconds()) {
        std::function<void()> step = std::move(steps_.begin()->second);
        steps_.erase(steps_.begin());
        step();
    }
    return steps_.empty() ? -1 : std::max<int64_t>(steps_.begin()->first - NowMilliseconds(), 0);
}

}  // namespace vantrel
