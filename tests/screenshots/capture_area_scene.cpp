// The X11 screen grabber checked on a virtual X server: another program's window must be found
// under the pointer, and a window of known colours must come back pixel for pixel; else the
// program fails. The capture is then shown beside the window, and the area picker opens over
// the frozen screen with a rectangle being drawn; the screen is grabbed once the picker has
// painted.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

#include "app/desktop/preview_box.h"
#include "app/dialogs/area_picker.h"
#include "app/dialogs/x11_screen_grabber.h"
#include "gui_support/screenshot.h"
#include "platform/graphics/bitmap.h"
#include "platform/screen_grabber.h"

namespace {

constexpr QRect kWindow(100, 80, 240, 160);
constexpr int kCaptureAttempts = 100;
constexpr int kCapturePauseMilliseconds = 50;
constexpr QPoint kOtherWindowAt(620, 420);
constexpr int kOtherWindowAttempts = 100;
constexpr int kOtherWindowPauseMilliseconds = 50;

QImage KnownColours() {
    QImage image(kWindow.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
    }
    return image;
}

void Fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    QTimer::singleShot(0, [] { QApplication::exit(1); });
}

QLabel* ShowCaption(const QString& text, QPoint at) {
    auto* caption = new QLabel(text);
    caption->setWindowFlags(Qt::FramelessWindowHint);
    caption->move(at);
    caption->show();
    return caption;
}

bool IsOtherProgramsWindow(const vantrel::TRect& frame) {
    return frame.Left == kOtherWindowAt.x() && frame.Top == kOtherWindowAt.y();
}

// Starts another X client and waits until the grabber reports its window under the pointer;
// then a window of this program is put over the pointer, which the grabber must look beneath.
// Answers the other window's frame, empty when it was not found.
vantrel::TRect FindOtherProgramsWindow() {
    auto* other = new QProcess(qApp);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, other, [other] {
        other->kill();
        other->waitForFinished();
    });
    other->start("xmessage", {"-geometry", QString("+%1+%2").arg(kOtherWindowAt.x()).arg(kOtherWindowAt.y()),
                              "another program's window"});
    if (!other->waitForStarted()) return {};
    const auto grabber = vantrel::MakeX11ScreenGrabber();
    QCursor::setPos(kOtherWindowAt + QPoint(10, 10));
    int attempt = 0;
    while (!IsOtherProgramsWindow(grabber->WindowUnderPointer())) {
        if (++attempt == kOtherWindowAttempts) return {};
        QThread::msleep(kOtherWindowPauseMilliseconds);
    }
    // Mapped through the grabber's own connection, the window is on the screen before the query.
    ShowCaption("this program's window", kOtherWindowAt - QPoint(20, 20))->resize(160, 50);
    const vantrel::TRect found = grabber->WindowUnderPointer();
    return IsOtherProgramsWindow(found) ? found : vantrel::TRect{};
}

QLabel* ShowPicture(const QImage& picture, QPoint at) {
    auto* label = new QLabel;
    label->setWindowFlags(Qt::FramelessWindowHint);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setGeometry(QRect(at, picture.size()));
    label->show();
    return label;
}

// The first pixel of the capture that differs from the drawn one, or an empty text.
QString FirstDifference(const vantrel::TBitmap& capture, const QImage& drawn) {
    if (capture.Width() != drawn.width() || capture.Height() != drawn.height()) {
        return QString("size %1 x %2").arg(capture.Width()).arg(capture.Height());
    }
    for (int y = 0; y < drawn.height(); ++y) {
        const uint8_t* bgr = capture.ScanLine(y);
        for (int x = 0; x < drawn.width(); ++x, bgr += 3) {
            if (qRgb(bgr[2], bgr[1], bgr[0]) != drawn.pixel(x, y)) return QString("pixel %1,%2").arg(x).arg(y);
        }
    }
    return {};
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Runs an action from the event loop once the watched window has painted the first time, so
// that what it painted is on the screen.
class TAfterFirstPaint : public QObject {
public:
    TAfterFirstPaint(QWidget& watched, std::function<void()> action) : QObject(&watched), action_(std::move(action)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && action_) QTimer::singleShot(0, std::exchange(action_, nullptr));
        return false;
    }

private:
    std::function<void()> action_;
};

// The picker with its first click made and the pointer moved on, as a user sees it.
void ShowAreaPicker(vantrel::TScreenGrabber& grabber, std::function<void()> releaseScreenshot) {
    auto* picker = new vantrel::TForm2(*vantrel::GrabFullScreen(grabber));
    new TAfterFirstPaint(*picker, std::move(releaseScreenshot));
    picker->show();
    SendMouse(*picker, QEvent::MouseButtonPress, {80, 60}, Qt::LeftButton);
    SendMouse(*picker, QEvent::MouseButtonRelease, {80, 60}, Qt::LeftButton);
    SendMouse(*picker, QEvent::MouseMove, {460, 300}, Qt::NoButton);
}

// Captures the window until the capture shows it as drawn (the window reaches the screen when the
// event loop has painted it), then shows the capture, and the area picker over it.
void CheckCapture(const QImage& drawn, int attemptsLeft, std::function<void()> releaseScreenshot) {
    const auto grabber = vantrel::MakeX11ScreenGrabber();
    const auto capture = vantrel::GrabScreenRect(
        *grabber, vantrel::Rect(kWindow.left(), kWindow.top(), kWindow.right() + 1, kWindow.bottom() + 1));
    if (const QString difference = FirstDifference(*capture, drawn); !difference.isEmpty()) {
        if (attemptsLeft == 0) return Fail("the capture differs from the window at " + difference);
        QTimer::singleShot(kCapturePauseMilliseconds, [&drawn, attemptsLeft, releaseScreenshot] {
            CheckCapture(drawn, attemptsLeft - 1, releaseScreenshot);
        });
        return;
    }
    ShowPicture(vantrel::ImageOfBitmap(*capture), {kWindow.left() + kWindow.width() + 40, kWindow.top()});
    QLabel* caption =
        ShowCaption("Captured 240 x 160 at (100, 80): every pixel as drawn", {kWindow.left(), kWindow.bottom() + 20});
    // The picker freezes the screen as it is, so it opens once the capture and its caption are on it.
    new TAfterFirstPaint(*caption, [releaseScreenshot] {
        ShowAreaPicker(*vantrel::MakeX11ScreenGrabber(), releaseScreenshot);
    });
}

}  // namespace

void ShowScreenshotScene() {
    const vantrel::TRect other = FindOtherProgramsWindow();
    if (other.Width() <= 0) return Fail("the window of another program was not found under the pointer");
    ShowCaption(QString("Under the pointer, beneath this program's window: %1 x %2 at (%3, %4)")
                    .arg(other.Width())
                    .arg(other.Height())
                    .arg(other.Left)
                    .arg(other.Top),
                {kOtherWindowAt.x() - 220, kOtherWindowAt.y() - 50});
    static const QImage drawn = KnownColours();
    ShowPicture(drawn, kWindow.topLeft());
    QTimer::singleShot(0, [release = HoldScreenshot()] { CheckCapture(drawn, kCaptureAttempts, release); });
}
