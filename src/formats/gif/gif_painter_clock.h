#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace vantrel {

// Time for the GIF painters: the millisecond clock, sleeping on the caller's thread (painters
// without AsyncPaint) and a timer that runs a step of an asynchronous painter later.
class TGIFPainterClock {
public:
    virtual ~TGIFPainterClock() = default;
    virtual int64_t NowMilliseconds() = 0;
    virtual void Sleep(int64_t milliseconds) = 0;
    // Runs step once the time has passed, on the thread that runs the timer.
    virtual void Schedule(int64_t milliseconds, std::function<void()> step) = 0;
};

// The steady clock. Scheduled steps run from RunDueSteps, which the owner's event loop calls
// (the desktop program from a timer).
class TGIFSteadyClock : public TGIFPainterClock {
public:
    int64_t NowMilliseconds() override;
    void Sleep(int64_t milliseconds) override;
    void Schedule(int64_t milliseconds, std::function<void()> step) override;

    // Runs every step whose time has come; answers the milliseconds until the next one, or
    // -1 when none is waiting.
    int64_t RunDueSteps();

private:
    std::multimap<int64_t, std::function<void()>> steps_;
};

}  // namespace vantrel
