#pragma once

// A screenshot program defines this: it builds and shows its windows (kept alive until the
// program ends). main() then lets them settle, grabs the whole screen and saves it.
void ShowScreenshotScene();
