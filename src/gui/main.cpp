#include "gui/desktop_program.h"
#include "imaging_view/gif_timer_clock.h"

int main(int argc, char** argv) {
    // Animated GIFs play from the event loop's timers.
    vantrel::InstallGIFTimerClock();
    return vantrel::RunDesktopProgram(argc, argv);
}
