/*
 * Stands in for the progress window on a console: report lines are kept for ReportLines and
 * printed at once, and the progress range and position are clamped and drawn as a 40-cell bar
 * through StatusLine. Show and Close bracket a period in which an InterruptWatch replaces the
 * SIGINT handler; the handler only sets a flag, and ProcessMessages, called by the running job,
 * turns that flag into a call of the stop handler. Outside that period positions are still
 * tracked, but nothing is drawn.
 */
#include "platform/terminal_progress_window.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>

#include "platform/forced_stop_cleanup.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/status_line.h"
#include "platform/user_folder.h"

namespace vantrel {
namespace {

constexpr int kBarWidth = 40;

// Shared by the signal handler and TakeInterrupt; a volatile sig_atomic_t is the type a signal
// handler may write under the C standard.
volatile std::sig_atomic_t interruptPending = 0;

// The first Ctrl-C asks for Stop; a second one before the Stop is taken is a forced stop.
void OnInterrupt(int signal) {
    if (interruptPending != 0) EndProgramOnSignal(signal);
    interruptPending = 1;
}

}  // namespace

// Turns SIGINT into a pending Stop for its lifetime. A second Ctrl-C before the stop is taken
// ends the program, removing its temporary files.
class TerminalProgressWindow::InterruptWatch {
public:
    InterruptWatch() {
        // A Ctrl-C left from an earlier showing must not count as the first of a pair.
        interruptPending = 0;
        // The previous disposition is saved so that the destructor can put it back when the window
        // closes.
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptWatch() { ::sigaction(SIGINT, &previous_, nullptr); }
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // True once for each Ctrl-C.
    bool TakeInterrupt() {
        // Clearing the flag means a Ctrl-C after the Stop is taken starts a new pair instead of
        // forcing a stop.
        if (interruptPending == 0) return false;
        interruptPending = 0;
        return true;
    }

private:
    struct sigaction previous_ {};
};

TerminalProgressWindow::TerminalProgressWindow(std::ostream& report, std::ostream* progressBar,
                                               std::filesystem::path settingsFile, std::ostream* notes)
    : report_(report), progressBar_(progressBar), notes_(notes), settingsFile_(std::move(settingsFile)) {}

TerminalProgressWindow::~TerminalProgressWindow() { EraseBar(); }

void TerminalProgressWindow::AddReportLine(std::string_view line) {
    lines_.emplace_back(line);
    // The pause keeps the report line out of the bar's line.
    const StatusLinePause pause;
    report_ << line << '\n' << std::flush;
}

void TerminalProgressWindow::AddFileReportLine(std::string_view line, std::string_view note) {
    AddReportLine(line);
    // The note is dropped when it is empty or there is no notes stream; the report line is written
    // either way.
    if (note.empty() || notes_ == nullptr) return;
    const StatusLinePause pause;
    *notes_ << kApplicationTitle << ": " << note << '\n' << std::flush;
}

void TerminalProgressWindow::SetProgressMin(int value) {
    min_ = value;
    // Raising max along with min keeps min <= max for the clamp: min 0, max 100, position 50 and
    // SetProgressMin(120) give max 120 and position 120.
    max_ = std::max(max_, min_);
    SetProgressPosition(position_);
}

void TerminalProgressWindow::SetProgressMax(int value) {
    max_ = value;
    min_ = std::min(min_, max_);
    SetProgressPosition(position_);
}

void TerminalProgressWindow::SetProgressPosition(int value) {
    // std::clamp needs min_ <= max_, which both setters keep.
    position_ = std::clamp(value, min_, max_);
    // interruptWatch_ exists only between Show and Close, so it also serves as the flag that the
    // window shows.
    if (interruptWatch_) DrawBar();
}

void TerminalProgressWindow::Show() {
    // Read on every Show, so a changed setting applies the next time the window shows.
    if (!settingsFile_.empty()) autoClose_ = TIniFile(settingsFile_).ReadBool("Main", "AutoClosePro", false);
    // A repeated Show keeps its watch, so a pending Ctrl-C is not reset.
    if (!interruptWatch_) interruptWatch_ = std::make_unique<InterruptWatch>();
    DrawBar();
}

void TerminalProgressWindow::Close() {
    EraseBar();
    // Dropping the watch restores the previous SIGINT handler.
    interruptWatch_.reset();
}

void TerminalProgressWindow::ProcessMessages() {
    // Without a stop handler the interrupt is still taken and thus discarded; outside Show and
    // Close it stays pending.
    if (interruptWatch_ && interruptWatch_->TakeInterrupt() && stopHandler_) stopHandler_();
}

void TerminalProgressWindow::DrawBar() {
    if (progressBar_ == nullptr) return;
    // Done in long long so that max_ - min_ cannot overflow an int. With min 0, max 200 and
    // position 50, filled is 50*40/200 = 10, giving ten '#', thirty '-' and "50/200"; an empty
    // range draws no '#'.
    const long long span = static_cast<long long>(max_) - min_;
    const long long done = static_cast<long long>(position_) - min_;
    const int filled = span > 0 ? static_cast<int>(done * kBarWidth / span) : 0;
    std::string bar = "[";
    bar.append(static_cast<size_t>(filled), '#').append(static_cast<size_t>(kBarWidth - filled), '-');
    bar.append("] ").append(std::to_string(done)).append("/").append(std::to_string(span));
    StatusLine::Draw(*progressBar_, bar);
    barDrawn_ = true;
}

void TerminalProgressWindow::EraseBar() {
    // StatusLine::Erase is called only when this window drew a bar.
    if (!barDrawn_) return;
    StatusLine::Erase();
    barDrawn_ = false;
}

std::unique_ptr<ProgressWindow> MakeTerminalProgressWindow() {
    // The bar goes to standard error only on a terminal, since rewriting a line in place needs
    // one; report lines go to standard output regardless.
    std::ostream* bar = ::isatty(STDERR_FILENO) ? &std::cerr : nullptr;
    return std::make_unique<TerminalProgressWindow>(std::cout, bar, SettingsFileName(), &std::cerr);
}

}  // namespace vantrel
