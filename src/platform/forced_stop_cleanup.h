#pragma once
#include <string>

namespace vantrel {

// Files that must not outlive the program (half-written temporary files) are listed here while
// they exist; a forced stop (SIGTERM, SIGHUP, or a SIGINT the program does not take as Stop)
// removes them before the program ends as the signal would end it.

// Lists the file for its lifetime. The list holds a fixed number of names of bounded length, so
// that a signal handler can walk it; a name that does not fit is not listed (the file is then
// left behind by a forced stop, as before), which Listed() tells.
class TForcedStopRemoval {
public:
    explicit TForcedStopRemoval(const std::string& path);
    ~TForcedStopRemoval();
    TForcedStopRemoval(const TForcedStopRemoval&) = delete;
    TForcedStopRemoval& operator=(const TForcedStopRemoval&) = delete;

    bool Listed() const { return slot_ >= 0; }

private:
    int slot_ = -1;
};

// Routes SIGINT, SIGTERM and SIGHUP to EndProgramOnSignal, except a signal the program was
// started with ignored (nohup), which stays ignored.
void InstallForcedStopCleanup();
// Removes the listed files, then ends the program by the signal's default action. Safe to call
// from a signal handler.
[[noreturn]] void EndProgramOnSignal(int signal);

}  // namespace vantrel
