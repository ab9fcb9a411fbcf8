// main() of the screenshot program: shows the scene named on the command line, lets the event
// loop paint it, runs the scene's checks, grabs the X screen and writes the PNG named after it
// (its folder is created). It fails when a check found a fault or the picture was not written.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "gui_support/screenshot.h"

namespace {

constexpr int kSettleMilliseconds = 700;

std::vector<ScreenshotCheck>& SceneChecks() {
    static std::vector<ScreenshotCheck> checks;
    return checks;
}

// Runs every check of the scene and prints what they found; true when none did.
bool SceneChecksHold() {
    bool hold = true;
    for (const ScreenshotCheck& check : SceneChecks()) {
        const QString fault = check();
        if (fault.isEmpty()) continue;
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        hold = false;
    }
    return hold;
}

}  // namespace

void CheckScreenshotScene(ScreenshotCheck check) { SceneChecks().push_back(std::move(check)); }

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ScreenshotScene scene = argc == 3 ? FindScreenshotScene(argv[1]) : nullptr;
    if (scene == nullptr) {
        std::fprintf(stderr, "usage: %s SCENE OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    scene();
    int status = 1;
    QTimer::singleShot(kSettleMilliseconds, [&] {
        const bool checked = SceneChecksHold();
        QDir().mkpath(QFileInfo(output).absolutePath());
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (!screen.isNull() && screen.save(output, "PNG")) {
            status = checked ? 0 : 1;
        } else {
            std::fprintf(stderr, "could not grab the screen into %s\n", argv[2]);
        }
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
