#pragma once
#include <functional>

#include "qt_support/beep.h"

namespace vantrel::testing {

// Counts the controls' beeps for the scope instead of sounding them.
class ScopedBeepCounter {
public:
    ScopedBeepCounter() : previous_(InstallBeep([this] { ++count_; })) {}
    ~ScopedBeepCounter() { InstallBeep(std::move(previous_)); }
    ScopedBeepCounter(const ScopedBeepCounter&) = delete;
    ScopedBeepCounter& operator=(const ScopedBeepCounter&) = delete;

    int Count() const { return count_; }

private:
    int count_ = 0;
    std::function<void()> previous_;
};

}  // namespace vantrel::testing
