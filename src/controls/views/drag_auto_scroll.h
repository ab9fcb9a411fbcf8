#pragma once
// Scrolling a view while a drag hovers near its edges.
#include <QPoint>
#include <cstdint>

class QAbstractScrollArea;

namespace vantrel {

class TDragAutoScroll {
public:
    // At most one step per interval; the margins are measured inside the viewport's edges.
    static constexpr int64_t kInterval = 100;
    static constexpr int kSideMargin = 26;
    static constexpr int kEndMargin = 20;

    // Milliseconds of a steady clock, the time the operations take.
    static int64_t Now();
    // A drag entered the view at the time.
    void Enter(int64_t now) { lastScroll_ = now; }
    // Scrolls one step towards each edge the viewport point is near, when the interval has
    // passed since the last scroll (or the entry); a direction without a scroll range is left
    // alone. Answers whether the view scrolled.
    bool DragOver(QAbstractScrollArea& view, QPoint viewportPoint, int64_t now);

private:
    int64_t lastScroll_ = 0;
};

}  // namespace vantrel
