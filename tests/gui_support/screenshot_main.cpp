// main() of the screenshot program: shows the scene named on the command line, lets the event
// loop paint it until the scene's holds are let go, runs the scene's checks, grabs the X screen
// and writes the PNG named after it
// (its folder is created). It fails when a check found a fault or the picture was not written.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "gui_support/screenshot.h"

namespace {

constexpr int kSettleMilliseconds = 700;

std::vector<ScreenshotCheck>& SceneChecks() {
    static std::vector<ScreenshotCheck> checks;
    return checks;
}

// The grab waits for the settle time and for every hold of the scene to be let go.
struct TGrabGate {
    bool settled = false;
    int holds = 0;
    std::function<void()> grab;

    void GrabWhenReady() {
        if (settled && holds == 0 && grab) std::exchange(grab, nullptr)();
    }
};

TGrabGate& GrabGate() {
    static TGrabGate gate;
    return gate;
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

std::function<void()> HoldScreenshot() {
    ++GrabGate().holds;
    return [released = false]() mutable {
        if (std::exchange(released, true)) return;
        --GrabGate().holds;
        GrabGate().GrabWhenReady();
    };
}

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
    GrabGate().grab = [&] {
        const bool checked = SceneChecksHold();
        QDir().mkpath(QFileInfo(output).absolutePath());
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (!screen.isNull() && screen.save(output, "PNG")) {
            status = checked ? 0 : 1;
        } else {
            std::fprintf(stderr, "could not grab the screen into %s\n", argv[2]);
        }
        QApplication::quit();
    };
    QTimer::singleShot(kSettleMilliseconds, [] {
        GrabGate().settled = true;
        GrabGate().GrabWhenReady();
    });
    QApplication::exec();
    return status;
}
