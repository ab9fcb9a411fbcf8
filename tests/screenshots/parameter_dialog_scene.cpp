// The command-parameter dialog on its watermark page, with a sample picture in its previews.
#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/main/preview_box.h"
#include "app/params/frm_process.h"
#include "app/params/process_handoff.h"
#include "gui_support/screenshot.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* form = new vantrel::TfrmProcess;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [form] { delete form; });
    vantrel::TProcessRequest request;
    request.caption = "Watermark";
    request.commandName = "watermark";
    request.editorFileName = pictures.front().toStdString();
    request.image = vantrel::LoadPreviewImage(*form, request.editorFileName);
    vantrel::PrepareProcessDialog(*form, request);
    form->move(40, 0);
    form->show();
    form->findChild<QLineEdit*>("wm_str")->setText("Vantrel &ImageWidth&");
}
