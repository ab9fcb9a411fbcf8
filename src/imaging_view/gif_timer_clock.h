#pragma once

#include "formats/gif/gif_painter_clock.h"

namespace vantrel {

// A GIF painter clock for programs with a Qt event loop: each scheduled step runs from a
// single-shot timer on the application's thread, so asynchronous painters play by themselves.
class TGIFTimerClock : public TGIFPainterClock {
public:
    void Schedule(int64_t milliseconds, std::function<void()> step) override;
};

// Makes every GIF image created from now on take a TGIFTimerClock.
void InstallGIFTimerClock();

}  // namespace vantrel
