/*
 * Lets the user mark a rectangle over a snapshot with two left presses. The first press anchors a
 * corner. Moves stretch the selection and show its size in a tooltip. The second press fixes the
 * other corner, and the release after it accepts the dialog. A right press rejects at any time.
 * PaintMarks draws the frame only while a selection is going.
 */
#include "app/dialogs/area_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace vantrel {

namespace {

constexpr int kHintOffset = 36;

}  // namespace

QPoint SizeHintPlace(QPoint pointer, QPoint anchor) {
    // Shifts the tooltip 36 pixels back on each axis where the pointer is left of or above the
    // anchor, keeping it off the selection: pointer (100,50) with anchor (80,90) gives (100,14).
    return {pointer.x() < anchor.x() ? pointer.x() - kHintOffset : pointer.x(),
            pointer.y() < anchor.y() ? pointer.y() - kHintOffset : pointer.y()};
}

TForm2::TForm2(const TBitmap& snapshot, QWidget* parent) : TSnapshotOverlay(snapshot, parent) {
    setObjectName("Form2");
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (!selecting_) {
        // The first press starts a selection of zero size at the pointer and clears finished_ so
        // that moves are followed again.
        finished_ = false;
        selecting_ = true;
        anchor_ = at;
        selection_ = Rect(at.x(), at.y(), at.x(), at.y());
        update();
        return;
    }
    // The second click fixes the corner where it is, also when no move reported it first.
    FollowPointer(at);
    finished_ = true;
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
    // Moves are followed only between the two presses; after the second press the corner stays
    // fixed.
    if (selecting_ && !finished_) FollowPointer(event->position().toPoint());
}

void TForm2::mouseReleaseEvent(QMouseEvent*) {
    // The release of the first press does nothing; only the release after the second press
    // accepts.
    if (!selecting_ || !finished_) return;
    QToolTip::hideText();
    selecting_ = false;
    accept();
}

void TForm2::FollowPointer(QPoint pointer) {
    // min and max order the corners, so the selection is the same whichever side of the anchor the
    // pointer is on.
    selection_ = Rect(std::min(anchor_.x(), pointer.x()), std::min(anchor_.y(), pointer.y()),
                      std::max(anchor_.x(), pointer.x()), std::max(anchor_.y(), pointer.y()));
    update();
    ShowSizeHint(pointer);
}

void TForm2::ShowSizeHint(QPoint pointer) {
    const QString size = QString("%1,%2").arg(selection_.Width()).arg(selection_.Height());
    QToolTip::showText(mapToGlobal(SizeHintPlace(pointer, anchor_)), size, this);
}

void TForm2::PaintMarks(QPainter& painter) {
    if (!selecting_) return;
    // Inverting the pixels keeps the frame visible on any picture.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selection_.Left, selection_.Top, selection_.Width(), selection_.Height());
}

}  // namespace vantrel
