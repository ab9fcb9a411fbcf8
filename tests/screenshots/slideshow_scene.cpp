// "Create Slideshow" with the sample pictures listed and the first previewed.
#include <QListWidget>
#include <QTemporaryDir>

#include "app/dialogs/create_slideshow_dialog.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* dialog = new vantrel::Tfrm_ctExe(vantrel::FileDialogs(nullptr));
    dialog->SetFiles(pictures);
    // ListBox1Click is called by hand after row 0 is set, so the preview follows the first
    // picture.
    dialog->findChild<QListWidget*>("ListBox1")->setCurrentRow(0);
    dialog->ListBox1Click();
    // Previews are waited for before the dialog is shown and checked.
    vantrel::screenshots::WaitForPreviews(*dialog);
    dialog->move(80, 60);
    dialog->show();
    vantrel::screenshots::CheckShownWhole(*dialog);
}
