// The X11 screen grabber read back against a window of known colours: every pixel of the area
// must come back as drawn, else the program fails. The capture is then shown beside the window,
// and the area picker opens over the frozen screen with a rectangle being drawn.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

#include "app/dialogs/area_picker.h"
#include "app/dialogs/x11_screen_grabber.h"
#include "app/main/preview_box.h"
#include "gui_support/screenshot.h"
#include "platform/graphics/bitmap.h"
#include "platform/screen_grabber.h"

namespace {

constexpr QRect kWindow(100, 80, 240, 160);
constexpr int kCheckMilliseconds = 300;

QImage KnownColours() {
    QImage image(kWindow.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
    }
    return image;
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

// The picker with its first click made and the pointer moved on, as a user sees it.
void ShowAreaPicker(vantrel::TScreenGrabber& grabber) {
    auto* picker = new vantrel::TForm2(*vantrel::GrabFullScreen(grabber));
    picker->show();
    SendMouse(*picker, QEvent::MouseButtonPress, {80, 60}, Qt::LeftButton);
    SendMouse(*picker, QEvent::MouseButtonRelease, {80, 60}, Qt::LeftButton);
    SendMouse(*picker, QEvent::MouseMove, {460, 300}, Qt::NoButton);
}

void CheckCapture(const QImage& drawn) {
    const auto grabber = vantrel::MakeX11ScreenGrabber();
    const auto capture = vantrel::GrabScreenRect(
        *grabber, vantrel::Rect(kWindow.left(), kWindow.top(), kWindow.right() + 1, kWindow.bottom() + 1));
    if (const QString difference = FirstDifference(*capture, drawn); !difference.isEmpty()) {
        std::fprintf(stderr, "the capture differs from the window at %s\n", qPrintable(difference));
        QApplication::exit(1);
        return;
    }
    ShowPicture(vantrel::ImageOfBitmap(*capture), {kWindow.left() + kWindow.width() + 40, kWindow.top()});
    auto* caption = new QLabel("Captured 240 x 160 at (100, 80): every pixel as drawn");
    caption->setWindowFlags(Qt::FramelessWindowHint);
    caption->move(kWindow.left(), kWindow.bottom() + 20);
    caption->show();
    QTimer::singleShot(kCheckMilliseconds / 2, [] { ShowAreaPicker(*vantrel::MakeX11ScreenGrabber()); });
}

}  // namespace

void ShowScreenshotScene() {
    static const QImage drawn = KnownColours();
    ShowPicture(drawn, kWindow.topLeft());
    QTimer::singleShot(kCheckMilliseconds, [] { CheckCapture(drawn); });
}
