// The main window on its batch page with a few files listed.
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "conversion/iparams.h"
#include "platform/ini_file.h"
#include "gui_support/screenshot.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    vantrel::TIniFile(vantrel::GetIniFileName()).WriteString("Main", "FilePath", home.path().toStdString());
    auto* proWin = new vantrel::TProWin;
    auto* main = new vantrel::TMain(*proWin);
    // The windows go while the application object still lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [main, proWin] {
        delete main;
        delete proWin;
    });
    main->AddFilesToBatch(pictures);
    main->PreviewFile(pictures.front().toStdString());
    main->move(40, 40);
    main->show();
}
