/*
 * Tests TDragAutoScroll on a 100-row list that scrolls one item per step. After Enter at a given
 * time, each DragOver near the top or bottom edge scrolls one row and returns true, but only once
 * a minimum interval has passed since the entry or the last scroll: 50 ms is too soon and 101 ms
 * is enough. A point away from the edges, or an edge with no range left, returns false.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>

#include "controls/views/drag_auto_scroll.h"

namespace vantrel {
namespace {

TEST(DragAutoScroll, StepsNearTheEdgesAtMostOncePerInterval) {
    QListWidget view;
    for (int row = 0; row < 100; ++row) view.addItem(QString("row %1").arg(row));
    // ScrollPerItem makes the scroll bar's value a row index, so each step adds or takes away
    // exactly 1.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.resize(200, 200);
    view.show();
    QScrollBar& bar = *view.verticalScrollBar();
    const QSize size = view.viewport()->size();
    const QPoint bottom(size.width() / 2, size.height() - 5), top(size.width() / 2, 5);
    const QPoint middle(size.width() / 2, size.height() / 2), leftEdge(3, size.height() / 2);

    TDragAutoScroll scroll;
    // The interval is counted from Enter at time 1000, so even the first edge move must wait.
    scroll.Enter(1000);
    const struct {
        QPoint point;
        int64_t time;
        bool scrolls;
        int value;
    } moves[] = {
        {bottom, 1050, false, 0},  // too soon after the entry
        {bottom, 1101, true, 1},
        {bottom, 1150, false, 1},  // too soon after that scroll
        {middle, 1300, false, 1},
        {bottom, 1310, true, 2},
        {top, 1500, true, 1},
        {top, 1700, true, 0},
        {top, 1900, false, 0},       // nothing above the top
        {leftEdge, 2100, false, 0},  // no sideways range
    };
    // The middle point at 1300 does not restart the interval. Otherwise the bottom move at 1310
    // would be only 10 ms later, yet it scrolls, 209 ms after the scroll at 1101.
    for (const auto& move : moves) {
        EXPECT_EQ(scroll.DragOver(view, move.point, move.time), move.scrolls) << move.time;
        EXPECT_EQ(bar.value(), move.value) << move.time;
    }
}

}  // namespace
}  // namespace vantrel
