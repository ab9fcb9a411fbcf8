#include "platform/progress_window.h"

#include <utility>

#include "platform/terminal_progress_window.h"

namespace vantrel {
namespace {

std::unique_ptr<ProgressWindow>& InstalledWindow() {
    static std::unique_ptr<ProgressWindow> window;
    return window;
}

}  // namespace

ProgressWindow& CurrentProgressWindow() {
    std::unique_ptr<ProgressWindow>& window = InstalledWindow();
    if (!window) window = MakeTerminalProgressWindow();
    return *window;
}

std::unique_ptr<ProgressWindow> InstallProgressWindow(std::unique_ptr<ProgressWindow> window) {
    return std::exchange(InstalledWindow(), std::move(window));
}

}  // namespace vantrel
