// The main window on its batch page with a few files listed, 1450 pixels wide where the screen
// holds that (narrower on a smaller screen), so that the browser's share shows. Before the picture is taken the
// folder box is tried as a user would on the X screen: a typed "h" shows and lists Home, a wheel
// notch up moves box and list to the desktop; then the pictures' folder is listed again.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/main/browser_items.h"
#include "app/main/main_window.h"
#include "app/progress/pro_win.h"
#include "controls/shell/shell_combo.h"
#include "controls/shell/shell_list.h"
#include "conversion/iparams.h"
#include "platform/ini_file.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

namespace {

void Expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "folder box: %s\n", what);
    std::exit(1);
}

void TryTheFolderBox(vantrel::TMain& main, const QString& home) {
    auto& box = *main.findChild<vantrel::TQsShellCombo*>("QsShellCombo1");
    auto& browser = *main.findChild<vantrel::TQsShellList*>("filelist");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "h");
    QApplication::sendEvent(&box, &press);
    Expect(box.currentText() == "Home", "a typed h does not show Home");
    Expect(QString::fromStdString(vantrel::BrowserFolder(browser)) == home, "a typed h does not list Home");
    const QPointF inside(5, 5);
    QWheelEvent notch(inside, box.mapToGlobal(inside), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &notch);
    Expect(box.currentIndex() == 0, "a wheel notch up does not show the desktop");
    Expect(browser.Folder() == vantrel::TIdList::Desktop(), "a wheel notch up does not list the desktop");
    vantrel::SetBrowserFolder(browser, home.toStdString());
}

}  // namespace

void ShowScreenshotScene() {
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    vantrel::TIniFile(vantrel::GetIniFileName()).WriteString("Main", "FilePath", home.path().toStdString());
    auto* proWin = new vantrel::TProWin;
    auto* main = new vantrel::TMain(*proWin);
    vantrel::screenshots::WaitForEditorPicture(*main);
    // The windows go while the application object still lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [main, proWin] {
        delete main;
        delete proWin;
    });
    main->AddFilesToBatch(pictures);
    main->PreviewFile(pictures.front().toStdString());
    vantrel::screenshots::WaitForPreviews(*main);
    constexpr int kWideWindow = 1450;
    const int screenRoom = QGuiApplication::primaryScreen()->availableGeometry().width() - 2 * 40;
    main->resize(std::min(kWideWindow, screenRoom), main->height());
    main->move(40, 40);
    main->show();
    QTimer::singleShot(0, main, [main] { TryTheFolderBox(*main, home.path()); });
    vantrel::screenshots::CheckShownWhole(*main);
}
