#pragma once
#include <QString>
#include <functional>
#include <string_view>

#include "support/build_tree.h"

// A screenshot scene defines this: it builds and shows its windows (kept alive until the
// program ends). main() then lets them settle, waits for the scene's holds to be let go, runs
// the scene's checks, grabs the whole screen and saves it. Each scene's definition is renamed when it is compiled (vantrel_screenshot in
// cmake/VantrelGui.cmake), so that one program holds them all.
void ShowScreenshotScene();

using ScreenshotScene = void (*)();

// The scene registered under the given name; null when there is none.
ScreenshotScene FindScreenshotScene(std::string_view name);

// A check of what the scene shows, run once its windows have settled and before the screen is
// grabbed: it answers what is wrong, or an empty string. The picture is written either way; the
// program fails when a check answered.
using ScreenshotCheck = std::function<QString()>;
void CheckScreenshotScene(ScreenshotCheck check);

// Holds the grab back until the returned function is called: for a scene whose last window
// appears only after work of its own (a capture, an external program's window).
std::function<void()> HoldScreenshot();

// A file or folder of the source tree (the scenes' sample pictures) as Qt takes it.
inline QString SourcePath(std::string_view relative) {
    return QString::fromStdString((vantrel::testing::SourceTree() / relative).string());
}
