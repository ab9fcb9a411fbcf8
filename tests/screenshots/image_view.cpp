// placeholder
void ShowScreenshotScene() {}
