// The main window's batch page with "Batch Rename" open, the command bar scrolled down to it.
#include <QCoreApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "controls/groupbar/group_bar.h"
#include "controls/groupbar/group_panel.h"
#include "conversion/iparams.h"
#include "platform/ini_file.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    vantrel::screenshots::PrepareDesktopScene(home);
    vantrel::TIniFile(vantrel::GetIniFileName()).WriteString("Main", "FilePath", home.path().toStdString());
    auto* proWin = new vantrel::TProWin;
    auto* main = new vantrel::TMain(*proWin);
    vantrel::screenshots::WaitForEditorPicture(*main);
    // The windows go while the application object still lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [main, proWin] {
        delete main;
        delete proWin;
    });
    main->findChild<QTabWidget*>("NoteBook")->setCurrentIndex(vantrel::TMain::kBatchPage);
    main->move(40, 40);
    main->show();
    auto* rename = main->findChild<vantrel::TDGP*>("BatchRenameBar");
    rename->SetOpened(true);
    QTimer::singleShot(0, main, [main, rename] { main->findChild<vantrel::TDGPBar*>("DGPBar1")->ScrollGroupIntoView(*rename); });
    // The group bar scrolls its groups itself.
    vantrel::screenshots::CheckShownWhole(*main, {"DGPBar1"});
}
