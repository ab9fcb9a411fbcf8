#pragma once
#include <functional>
#include <memory>

class QWidget;

namespace vantrel {

class TBitmap;
class TScreenGrabber;

// The three capture commands of the main window: the whole screen, an area marked on a frozen
// picture of the screen, and the window under the pointer. The main window is hidden while the
// screen is read and shown again afterwards, also on failure; the captured 24-bit bitmap goes
// to the editor.
class TScreenCapture {
public:
    // The pause after hiding a window, so that the screen is repainted before it is read.
    static constexpr int kCaptureDelay = 1000;

    TScreenCapture(QWidget& mainWindow, std::function<void(const TBitmap&)> setEditorBitmap);

    // Makes the grabber of each command: the X11 one unless a test installs its own.
    std::function<std::unique_ptr<TScreenGrabber>()> MakeGrabber;
    // Waits the milliseconds with the event loop running; a test may make it instant.
    std::function<void(int milliseconds)> Wait;

    void CaptureFullscreen();
    // The area picker; an empty area is refused with a message and the picking starts again.
    void CaptureArea();
    void CaptureObject();

private:
    // Runs the command with the main window hidden and a grabber made before it hides.
    void WithWindowHidden(const std::function<void(TScreenGrabber&)>& command);
    // One run of the area picker; false when it closed on an empty area, to be picked again.
    bool PickArea(TScreenGrabber& grabber);

    QWidget& mainWindow_;
    std::function<void(const TBitmap&)> setEditorBitmap_;
};

}  // namespace vantrel
