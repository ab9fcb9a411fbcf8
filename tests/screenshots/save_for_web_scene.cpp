// The Save For Web window on its "2-Up" page with the sample photo as a GIF.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/web/web_img.h"
#include "gui_support/screenshot.h"
#include "gui_support/screenshot_checks.h"
#include "screenshots/desktop_scene.h"

void ShowScreenshotScene() {
    static QTemporaryDir home;
    const QStringList pictures = vantrel::screenshots::PrepareDesktopScene(home);
    auto* window = new vantrel::TWebImg;
    // The window goes while the application object still lives.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [window] { delete window; });
    window->OpenImage(pictures.front().toStdString());
    window->savetypeClick(vantrel::kWebGif);
    window->findChild<QTabWidget*>("Page")->setCurrentIndex(vantrel::TWebImg::kTwoUpPage);
    while (window->Stepping()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window->move(20, 20);
    window->show();
    vantrel::screenshots::CheckShownWhole(*window);
}
