#pragma once
#include <functional>

class QWidget;

namespace vantrel {

// While the window shows, runs the work on a worker thread and the calling (GUI) thread goes on
// painting and serving timers, so that a long step does not freeze the windows; mouse and key
// input wait until the work is done, so nothing can start the work again meanwhile. A window
// not shown yet (still being built) has nothing to keep painting: there, and off the GUI
// thread, the work simply runs. The worker works under the caller's picture limits. Returns when
// the work ends; an exception the work raised is raised here.
void RunWithoutFreezing(const QWidget& window, const std::function<void()>& work);

}  // namespace vantrel
