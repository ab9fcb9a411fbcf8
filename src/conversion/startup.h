#pragma once
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/batch_report.h"
#include "conversion/stop_token.h"

namespace vantrel {

// Exit statuses of the command line.
constexpr int kExitOk = 0;
constexpr int kExitFileFailed = 1;
constexpr int kExitUsageError = 2;
constexpr int kExitStopped = 130;  // the user stopped a batch run (Ctrl-C, Stop, Cancel)

// The most arguments the start-up reads; with more it does nothing.
constexpr size_t kMaxCommandLineArgs = 5;

// The switches that take further arguments, looked up in this order (exact, case-sensitive).
inline constexpr std::array<std::string_view, 8> StartupSwitches = {
    "-convert", "-optweb", "-docmd", "-openqxs", "-addqxstocm", "-createexe", "-batchconv", "-batchscript"};

// The output switches ("-tobmp" ...) are the codec table's (output_formats.h): a switch's
// position is its output type.

// The batch run of "-batchconv" or "-batchscript": runs the engine over the list, ended early
// by the stop token; answers the run's totals.
using TBatchRun = std::function<TBatchTotals(std::shared_ptr<TStopToken> stop)>;

// What the desktop program adds to the start-up: its windows and its event loop. vantrel-cli
// leaves it empty, and the start-up then answers as the command line does.
struct TDesktopStartup {
    // No argument: opens the main window and runs the event loop; answers the exit status.
    std::function<int()> OpenMainWindow;
    // One picture: opens the main window with the picture in its editor.
    std::function<int(const std::string& picture)> OpenPicture;
    // "-openqxs": opens the main window with the script in its editor.
    std::function<int(const std::string& script)> OpenScript;
    // "-batchconv" and "-batchscript": runs the batch away from the GUI thread, so that the
    // progress window, the main window, paints its report and takes Stop while the run goes on;
    // the window then stays up until it is closed. Answers the run's totals.
    std::function<TBatchTotals(const TBatchRun& batch)> RunBatch;
    // "-createexe LIST": opens the slide-show builder with the list's pictures as the main
    // window; answers the exit status.
    std::function<int(const std::vector<std::string>& pictures)> CreateSlideShow;
    // "-optweb": the Save For Web window on a loadable picture as the main window; answers the
    // exit status.
    std::function<int(const std::string& picture)> OpenSaveForWeb;
    // "-option": the options dialog on its tab of the index (-1 leaves the first tab shown);
    // answers the exit status.
    std::function<int(int page)> ShowOptions;
};

// The options dialog's tab that "-option" asks for: 0 for "-1", 1 for "-2", else -1 (as
// designed).
int OptionPageOfSwitch(std::string_view argument);

// The hooks in force (set once by the desktop program before ProgramMain).
TDesktopStartup& DesktopStartup();

// Installs, in the order the modules depend on each other, what the lower layers take from the
// higher ones: the LZW coders, the overlay picture loader and the picture format classes. Both
// programs, the tests and the fuzz targets call it before anything else; calling it again does
// no harm.
void InitializeModules();

// The messages in the language of the settings, so that reports, prompts and the history log
// come out in it, and the language's code page for the text files read after it (lists,
// scripts, settings): start-up's one load of the message table, by both programs before any
// job runs (the desktop program's when it makes its main window).
void LoadChosenLanguage();

// The program's start-up on the command-line arguments (the program name left out): starts the
// modules, then does the one thing the arguments ask for. Answers the exit status: kExitOk,
// kExitFileFailed when a file could not be found or converted, kExitUsageError for arguments
// that ask for nothing this program can do, kExitStopped for a batch run the user stopped.
int ProgramMain(std::span<const std::string> args);

}  // namespace vantrel
