#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vantrel {

// Time for the GIF painters: the millisecond clock, sleeping on the caller's thread (painters
// without AsyncPaint) and a timer that runs a step of an asynchronous painter later.
class TGIFPainterClock {
public:
    virtual ~TGIFPainterClock() = default;
    // The steady clock's milliseconds and a sleep of the calling thread, unless overridden.
    virtual int64_t NowMilliseconds();
    virtual void Sleep(int64_t milliseconds);
    // Runs step once the time has passed, on the thread that runs the timer.
    virtual void Schedule(int64_t milliseconds, std::function<void()> step) = 0;
};

// A clock whose scheduled steps wait until the owner calls RunDueSteps: for callers without an
// event loop.
class TGIFSteadyClock : public TGIFPainterClock {
public:
    void Schedule(int64_t milliseconds, std::function<void()> step) override;

    // Runs every step whose time has come; answers the milliseconds until the next one, or
    // -1 when none is waiting.
    int64_t RunDueSteps();

private:
    std::multimap<int64_t, std::function<void()>> steps_;
};

// The clock new GIF images take: one made by the installed factory (a program with an event
// loop installs a clock driven by it), else a steady clock of the image's own.
using TGIFPainterClockFactory = std::function<std::shared_ptr<TGIFPainterClock>()>;
void InstallGIFPainterClockFactory(TGIFPainterClockFactory factory);
std::shared_ptr<TGIFPainterClock> NewGIFPainterClock();

}  // namespace vantrel
