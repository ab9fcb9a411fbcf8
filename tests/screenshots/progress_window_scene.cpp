// The progress window with the report of a finished conversion of three files.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/progress/pro_win.h"
#include "conversion/batch_engines.h"
#include "conversion/iparams.h"
#include "gui_support/screenshot.h"
#include "platform/progress_window.h"
#include "platform/string_list.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto window = std::make_unique<vantrel::TProWin>();
    vantrel::TProWin* proWin = window.get();
    vantrel::InstallProgressWindow(std::move(window));
    // The window goes while the application object still lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { vantrel::InstallProgressWindow(nullptr); });
    vantrel::TStringList files;
    for (int i = 0; i < 3; ++i) files.Add(pictures[i].toStdString());
    vantrel::TIParams params;
    params.LoadFromIni();
    QDir(home.path()).mkpath("out");
    params.OutputPath = home.filePath("out/").toStdString();
    params.CanRename = false;
    vantrel::BatchConvert(3, files, params);
    proWin->move(120, 100);
}
