/*
 * Implements the GIF painter clock with Qt single-shot timers. InstallGIFTimerClock registers a
 * factory that makes a new clock for each call.
 */
#include "imaging_view/gif_timer_clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

namespace vantrel {

void TGIFTimerClock::Schedule(int64_t milliseconds, std::function<void()> step) {
    // QTimer takes an int. A negative wait becomes 0, and a wait beyond the int range is capped.
    const int wait = static_cast<int>(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
    // With the application as context object, the step runs from its event loop, and is dropped if
    // the application object is destroyed first.
    QTimer::singleShot(wait, Qt::PreciseTimer, QCoreApplication::instance(), [step = std::move(step)] {
        // A failed frame ends that step only; the event loop goes on.
        try {
            step();
        } catch (const std::exception& error) {
            qWarning("GIF animation step failed: %s", error.what());
        } catch (...) {
            qWarning("GIF animation step failed");
        }
    });
}

void InstallGIFTimerClock() {
    // Each call of the factory makes its own clock.
    InstallGIFPainterClockFactory([] { return std::make_shared<TGIFTimerClock>(); });
}

}  // namespace vantrel
