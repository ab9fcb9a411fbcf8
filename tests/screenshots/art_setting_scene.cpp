// "ArtSetting" with the default strings and a sample picture to point at.
#include <QTemporaryDir>

#include "app/desktop/preview_box.h"
#include "app/dialogs/art_setting_dialog.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    // Static, so the sample copies stay on disk while the dialog shows them after this function
    // returns.
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* dialog = new vantrel::TArtSetting(vantrel::FileDialogs(nullptr));
    // value(0) gives an empty path, not an out-of-range read, if no sample was listed; otherwise
    // it is photo.bmp.
    dialog->ShowPicture(vantrel::PreviewImageOf(pictures.value(0).toStdString()));
    dialog->move(60, 60);
    dialog->show();
    vantrel::screenshots::CheckShownWhole(*dialog);
}
