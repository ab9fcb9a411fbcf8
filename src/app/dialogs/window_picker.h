#pragma once
#include "app/dialogs/snapshot_overlay.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

class TScreenGrabber;

// The window picker: on the frozen screen, the window under the pointer is framed in red as
// the pointer moves; releasing any button closes the picker with OK, ESC without.
class TForm3 : public TSnapshotOverlay {
public:
    TForm3(const TBitmap& snapshot, TScreenGrabber& grabber, QWidget* parent = nullptr);

    // The frame of the window last pointed at.
    const TRect& HoverRect() const { return hoverRect_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void PaintMarks(QPainter& painter) override;

private:
    TScreenGrabber& grabber_;
    TRect hoverRect_;
};

}  // namespace vantrel
