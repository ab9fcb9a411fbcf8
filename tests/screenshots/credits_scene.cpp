// The credits after a few seconds of fireworks, with a fixed seed.
#include <QTimer>

#include "app/dialogs/credits_dialog.h"
#include "gui_support/screenshot.h"

void ShowScreenshotScene() {
    auto* credits = new vantrel::Tdlg_credits(7);
    credits->Timer().stop();
    credits->LaunchBurst(150, 80);
    for (int frame = 0; frame < 140; ++frame) credits->Timer1Timer();
    credits->move(200, 150);
    credits->show();
}
