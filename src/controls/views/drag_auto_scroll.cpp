/*
 * Steps a view's scroll bars towards the edges a hovering drag is near, at most once per interval:
 * Enter stamps the entry time, and DragOver scrolls only once kInterval has passed since that
 * stamp or the last step.
 */
#include "controls/views/drag_auto_scroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <chrono>

namespace vantrel {
namespace {

// Steps the bar back below the low margin and on above the high one; answers whether it moved.
bool StepNearEdge(QScrollBar& bar, int position, int extent, int margin) {
    if (bar.maximum() <= bar.minimum()) return false;
    const int before = bar.value();
    if (position < margin) bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (position >= extent - margin) bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    return bar.value() != before;
}

}  // namespace

int64_t TDragAutoScroll::Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TDragAutoScroll::DragOver(QAbstractScrollArea& view, QPoint viewportPoint, int64_t now) {
    // Example: for a drag entered at 1000, a call at 1100 does nothing and a call at 1101 may
    // scroll.
    if (now - lastScroll_ <= kInterval) return false;
    const QSize size = view.viewport()->size();
    const bool sideways = StepNearEdge(*view.horizontalScrollBar(), viewportPoint.x(), size.width(), kSideMargin);
    const bool upDown = StepNearEdge(*view.verticalScrollBar(), viewportPoint.y(), size.height(), kEndMargin);
    // Only a real step restarts the interval.
    if (sideways || upDown) lastScroll_ = now;
    return sideways || upDown;
}

}  // namespace vantrel
