#pragma once
#include <signal.h>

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

// Holds back the forced-stop signals in the calling thread for its lifetime, while a file is
// made and listed: a forced stop in between would end the program before the file is listed and
// leave it behind. A forced stop that another thread takes meanwhile waits for the listing.
class TForcedStopHeldBack {
public:
    TForcedStopHeldBack();
    ~TForcedStopHeldBack();
    TForcedStopHeldBack(const TForcedStopHeldBack&) = delete;
    TForcedStopHeldBack& operator=(const TForcedStopHeldBack&) = delete;

private:
    sigset_t previous_;
};

// Routes SIGINT, SIGTERM and SIGHUP to EndProgramOnSignal, except a signal the program was
// started with ignored (nohup), which stays ignored.
void InstallForcedStopCleanup();
// Removes the listed files, then ends the program by the signal's default action. Safe to call
// from a signal handler.
[[noreturn]] void EndProgramOnSignal(int signal);

}  // namespace vantrel
