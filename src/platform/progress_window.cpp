/*
 * Keeps the process-wide progress window in one slot, built on first use by the terminal's factory
 * and replaced when a front end installs its own.
 */
#include "platform/progress_window.h"

#include <utility>

#include "platform/installed_service.h"
#include "platform/terminal_progress_window.h"

namespace vantrel {
namespace {

InstalledService<ProgressWindow>& ProgressWindowSlot() {
    static InstalledService<ProgressWindow> slot(MakeTerminalProgressWindow);
    return slot;
}

}  // namespace

ProgressWindow& CurrentProgressWindow() { return ProgressWindowSlot().Current(); }

std::unique_ptr<ProgressWindow> InstallProgressWindow(std::unique_ptr<ProgressWindow> window) {
    return ProgressWindowSlot().Install(std::move(window));
}

}  // namespace vantrel
