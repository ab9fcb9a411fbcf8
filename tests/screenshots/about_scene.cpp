// The About box.
#include <QTemporaryDir>

#include "app/dialogs/about_box.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    // Static, so the folder that PrepareDesktopScene points the per-user folder at stays on disk
    // after this returns while the box is still shown.
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    auto* box = new vantrel::TAboutBox;
    box->move(200, 150);
    box->show();
    vantrel::screenshots::CheckShownWhole(*box);
    // The scene is accepted only if ShowsText finds "Vantrel 5.2" in the child named
    // "ProductName".
    CheckScreenshotScene([box] { return vantrel::screenshots::ShowsText(*box, "ProductName", "Vantrel 5.2"); });
}
