#pragma once
#include <functional>

namespace vantrel {

// Runs the work on a worker thread while the calling (GUI) thread goes on painting and serving
// timers, so that a long step does not freeze the windows. Mouse and key input wait until the
// work is done, so nothing can start the work again meanwhile. Returns when the work ends; an
// exception the work raised is raised here.
void RunWithoutFreezing(const std::function<void()>& work);

}  // namespace vantrel
