// The command-parameter dialog with a sample picture in its previews: on its watermark page
// (PARAMETER_RESIZE_PAGE 0), or on its resize page placed where the dialog places itself (1).
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/desktop/preview_box.h"
#include "app/params/frm_process.h"
#include "app/params/process_handoff.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* form = new vantrel::TfrmProcess;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [form] { delete form; });
    vantrel::TProcessRequest request;
    request.caption = PARAMETER_RESIZE_PAGE ? "Resize" : "Watermark";
    request.commandName = PARAMETER_RESIZE_PAGE ? "resize" : "watermark";
    request.editorFileName = pictures.front().toStdString();
    request.image = vantrel::PreviewImageOf(request.editorFileName);
    vantrel::PrepareProcessDialog(*form, request);
    if (!PARAMETER_RESIZE_PAGE) form->move(40, 0);
    form->show();
    if (!PARAMETER_RESIZE_PAGE) form->findChild<QLineEdit*>("wm_str")->setText("Vantrel &ImageWidth&");
    vantrel::screenshots::CheckShownWhole(*form);
}
