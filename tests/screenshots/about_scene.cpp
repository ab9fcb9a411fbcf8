// The About box.
#include <QTemporaryDir>

#include "app/dialogs/about_box.h"
#include "gui_support/screenshot.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    auto* box = new vantrel::TAboutBox;
    box->move(200, 150);
    box->show();
}
