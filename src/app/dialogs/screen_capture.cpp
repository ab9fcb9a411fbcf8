#include "app/dialogs/screen_capture.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include "app/dialogs/area_picker.h"
#include "app/dialogs/window_picker.h"
#include "app/dialogs/x11_screen_grabber.h"
#include "conversion/message_boxes.h"
#include "platform/graphics/bitmap.h"
#include "platform/screen_grabber.h"

namespace vantrel {

namespace {

constexpr char kEmptyAreaMessage[] = "Error selecting rectangle, try again!";

// Gives the window system the time to unmap the hidden window and repaint what was under it
// before the screen is read. Nothing long runs here, so no worker: the local loop serves the
// unmapping and painting while the hidden window takes no input.
void WaitWithEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Marked(const TRect& area) { return area.Left < area.Right && area.Top < area.Bottom; }

}  // namespace

TScreenCapture::TScreenCapture(QWidget& mainWindow, std::function<void(const TBitmap&)> setEditorBitmap)
    : MakeGrabber(MakeX11ScreenGrabber),
      Wait(WaitWithEvents),
      mainWindow_(mainWindow),
      setEditorBitmap_(std::move(setEditorBitmap)) {}

void TScreenCapture::WithWindowHidden(const std::function<void(TScreenGrabber&)>& command) {
    const std::unique_ptr<TScreenGrabber> grabber = MakeGrabber();
    mainWindow_.hide();
    const auto showAgain = qScopeGuard([this] { mainWindow_.show(); });
    Wait(kCaptureDelay);
    command(*grabber);
}

void TScreenCapture::CaptureFullscreen() {
    WithWindowHidden([this](TScreenGrabber& grabber) { setEditorBitmap_(*GrabFullScreen(grabber)); });
}

void TScreenCapture::CaptureArea() {
    bool done = false;
    while (!done) {
        WithWindowHidden([this, &done](TScreenGrabber& grabber) { done = PickArea(grabber); });
        if (!done) ShowInfo(kEmptyAreaMessage);
    }
}

bool TScreenCapture::PickArea(TScreenGrabber& grabber) {
    TForm2 picker(*GrabFullScreen(grabber));
    if (picker.exec() != QDialog::Accepted) return true;
    if (!Marked(picker.Selection())) return false;
    Wait(kCaptureDelay);
    setEditorBitmap_(*GrabScreenRect(grabber, picker.Selection()));
    return true;
}

void TScreenCapture::CaptureObject() {
    WithWindowHidden([this](TScreenGrabber& grabber) {
        TForm3 picker(*GrabFullScreen(grabber), grabber);
        if (picker.exec() != QDialog::Accepted) return;
        Wait(kCaptureDelay);
        setEditorBitmap_(*GrabWindow(grabber));
    });
}

}  // namespace vantrel
