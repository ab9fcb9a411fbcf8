#pragma once
#include <string_view>

// A screenshot scene defines this: it builds and shows its windows (kept alive until the
// program ends). main() then lets them settle, grabs the whole screen and saves it. Each scene's
// definition is renamed when it is compiled (vantrel_screenshot in cmake/VantrelGui.cmake), so
// that one program holds them all.
void ShowScreenshotScene();

using ScreenshotScene = void (*)();

// The scene registered under the given name; null when there is none.
ScreenshotScene FindScreenshotScene(std::string_view name);
