// "Create ASCII Picture" with a sample picture opened and the text format chosen.
#include <QTemporaryDir>

#include "app/dialogs/ascii_dialog.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* dialog = new vantrel::TdlgASCII(vantrel::FileDialogs(nullptr));
    dialog->OpenPicture(pictures.value(0));
    vantrel::screenshots::WaitForPreviews(*dialog);
    dialog->ChooseFormat(vantrel::TdlgASCII::kText);
    dialog->move(100, 60);
    dialog->show();
    vantrel::screenshots::CheckShownWhole(*dialog);
}
