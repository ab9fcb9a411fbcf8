/*
 * Shared setup for the desktop screenshot scenes. PrepareDesktopScene comes first: it points
 * VANTREL_HOME at the temporary folder, starts the modules, and copies five samples there,
 * returning their paths in order. The two wait helpers then block on the event loop, one event at
 * a time, until the window's previews or the main window's editor picture have loaded.
 */
#include "screenshots/desktop_scene.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/desktop/preview_box.h"
#include "app/main/main_window.h"
#include "app/script/script_page.h"
#include "conversion/startup.h"
#include "gui_support/screenshot.h"

namespace vantrel::screenshots {

QStringList PrepareDesktopScene(const QTemporaryDir& home) {
    // Set before InitializeModules, so the modules see the temporary folder as the per-user
    // folder.
    qputenv("VANTREL_HOME", home.path().toLocal8Bit());
    InitializeModules();
    QStringList pictures;
    const QDir samples(SourcePath("resources/samples"));
    for (const char* name : {"photo.bmp", "chart.png", "sunset.jpg", "logo.gif", "banner.tga"}) {
        const QString target = home.filePath(name);
        QFile::copy(samples.filePath(name), target);
        // Each target path is listed whatever QFile::copy returns.
        pictures << target;
    }
    return pictures;
}

void WaitForPreviews(const QWidget& window) {
    while (PreviewLoading(window)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WaitForEditorPicture(const TMain& main) {
    while (main.ScriptPage().Loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace vantrel::screenshots
