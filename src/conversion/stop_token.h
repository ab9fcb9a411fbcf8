#pragma once
#include <atomic>

namespace vantrel {

// A request to end a run early. The progress window's Stop and Close buttons, Ctrl-C on the
// terminal and a Cancel answer raise it, possibly from another thread than the run's; the run
// tests it before each file. Each run has its own, so a stop never outlives its run.
class TStopToken {
public:
    void RequestStop() { requested_.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace vantrel
