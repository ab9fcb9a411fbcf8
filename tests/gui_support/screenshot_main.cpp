// main() of the screenshot program: shows the scene named on the command line, lets the event
// loop paint it, grabs the X screen and writes the PNG named after it (its folder is created).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "gui_support/screenshot.h"

namespace {

constexpr int kSettleMilliseconds = 700;

}  // namespace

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
        QDir().mkpath(QFileInfo(output).absolutePath());
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (!screen.isNull() && screen.save(output, "PNG")) {
            status = 0;
        } else {
            std::fprintf(stderr, "could not grab the screen into %s\n", argv[2]);
        }
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
