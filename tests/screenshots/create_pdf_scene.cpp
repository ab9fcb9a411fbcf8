// "Create PDF" with the sample pictures listed, the third selected.
#include <QCoreApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/dialogs/create_pdf_dialog.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* dialog = new vantrel::TPDFFrm(vantrel::FileDialogs(nullptr), {});
    dialog->AddFiles(pictures);
    // The thumbnails are made on a worker; the list holds them once it has ended.
    while (dialog->Working()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    dialog->findChild<QListWidget*>("ListView1")->item(2)->setSelected(true);
    dialog->move(100, 60);
    dialog->show();
    vantrel::screenshots::CheckShownWhole(*dialog);
}
