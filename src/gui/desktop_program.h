#pragma once

namespace vantrel {

// The desktop program's main(): the application object, the Qt message boxes, clipboard and
// progress window in place of the terminal's, and the start-up's window hooks; then the
// start-up itself. Answers the exit status.
int RunDesktopProgram(int argc, char** argv);

}  // namespace vantrel
