#pragma once
#include <QPoint>

#include "app/dialogs/snapshot_overlay.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// Where the size hint goes: 36 pixels left of and above the pointer on the sides of the
// anchor the pointer has moved to, so that it never covers the rectangle being drawn.
QPoint SizeHintPlace(QPoint pointer, QPoint anchor);

// The area picker: a rectangle marked by two clicks on the frozen screen. The first left click
// anchors it, the rectangle follows the pointer, a second left click fixes it and its release
// closes the picker with OK. The right button or ESC closes it without OK.
class TForm2 : public TSnapshotOverlay {
public:
    explicit TForm2(const TBitmap& snapshot, QWidget* parent = nullptr);

    // The marked rectangle, normalised; empty when both clicks share a column or a row.
    const TRect& Selection() const { return selection_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void PaintMarks(QPainter& painter) override;

private:
    void FollowPointer(QPoint pointer);
    void ShowSizeHint(QPoint pointer);

    bool selecting_ = false;
    bool finished_ = true;
    QPoint anchor_;
    TRect selection_;
};

}  // namespace vantrel
