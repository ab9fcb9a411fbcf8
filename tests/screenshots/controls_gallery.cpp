// The controls gallery: one window with the controls in their usual settings.
#include <QWidget>

#include "gui_support/screenshot.h"

void ShowScreenshotScene() {
    static QWidget window;
    window.setObjectName("ControlsGallery");
    window.resize(640, 480);
    window.show();
}
