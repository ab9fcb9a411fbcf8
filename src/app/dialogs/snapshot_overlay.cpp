/*
 * Shows the still picture as the whole window: the bitmap is converted to a QImage once at
 * construction, the window is placed at the screen origin and sized to the picture, and each
 * repaint draws the picture first and the subclass's marks over it.
 */
#include "app/dialogs/snapshot_overlay.h"

#include <QPainter>

#include "app/desktop/preview_box.h"

namespace vantrel {

TSnapshotOverlay::TSnapshotOverlay(const TBitmap& snapshot, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), snapshot_(ImageOfBitmap(snapshot)) {
    setCursor(Qt::CrossCursor);
    // Move events then arrive with no button held, so a picker can follow the pointer.
    setMouseTracking(true);
    // The snapshot covers every pixel: no background to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, snapshot_.width(), snapshot_.height());
}

void TSnapshotOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, snapshot_);
    PaintMarks(painter);
}

}  // namespace vantrel
