// "Create PDF" with the sample pictures listed.
#include <QTemporaryDir>

#include "app/dialogs/create_pdf_dialog.h"
#include "gui_support/screenshot.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* dialog = new vantrel::TPDFFrm(vantrel::FileDialogs(nullptr), {});
    dialog->AddFiles(pictures);
    dialog->move(100, 60);
    dialog->show();
}
