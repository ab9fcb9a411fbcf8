/*
 * Runs two platform set-up calls, then returns ProgramMain's result for the arguments after the
 * program name (none when argc is 0).
 */
#include <string>
#include <vector>

#include "conversion/startup.h"
#include "platform/forced_stop_cleanup.h"
#include "platform/picture_memory_reuse.h"

int main(int argc, char** argv) {
    vantrel::KeepFreedPictureMemory();
    vantrel::InstallForcedStopCleanup();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return vantrel::ProgramMain(args);
}
