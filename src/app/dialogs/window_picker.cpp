/*
 * Frames the window under the pointer while the screen stays frozen. Each mouse move asks the
 * grabber for the frame under the pointer and repaints only when that frame changed; painting
 * outlines the last frame in red, and any button release accepts the dialog.
 */
#include "app/dialogs/window_picker.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/screen_grabber.h"

namespace vantrel {

TForm3::TForm3(const TBitmap& snapshot, TScreenGrabber& grabber, QWidget* parent)
    : TSnapshotOverlay(snapshot, parent), grabber_(grabber) {
    setObjectName("Form3");
}

void TForm3::mouseMoveEvent(QMouseEvent*) {
    const TRect pointed = grabber_.WindowUnderPointer();
    if (pointed == hoverRect_) return;
    hoverRect_ = pointed;
    update();
}

void TForm3::mouseReleaseEvent(QMouseEvent*) { accept(); }

void TForm3::PaintMarks(QPainter& painter) {
    // A frame without a positive width and height draws nothing.
    if (hoverRect_.Width() <= 0 || hoverRect_.Height() <= 0) return;
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline lies on the window's outermost pixels.
    painter.drawRect(hoverRect_.Left, hoverRect_.Top, hoverRect_.Width() - 1, hoverRect_.Height() - 1);
}

}  // namespace vantrel
