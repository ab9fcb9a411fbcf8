/*
 * Each scroll-bar call is routed through one helper to the area's horizontal or vertical bar,
 * chosen by orientation. Range, page, position and enabled state are set on the bar itself.
 * Showing and hiding go instead through the scroll area's scroll bar policy.
 */
#include "imaging_view/ie_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace vantrel {

namespace {

// Any orientation other than Qt::Horizontal selects the vertical bar.
QScrollBar& BarOf(QAbstractScrollArea& window, Qt::Orientation bar) {
    return *(bar == Qt::Horizontal ? window.horizontalScrollBar() : window.verticalScrollBar());
}

}  // namespace

void IESetScrollRange(QAbstractScrollArea& window, Qt::Orientation bar, int minimum, int maximum) {
    BarOf(window, bar).setRange(minimum, maximum);
}

void IESetScrollPage(QAbstractScrollArea& window, Qt::Orientation bar, int page) { BarOf(window, bar).setPageStep(page); }

void IESetScrollPos(QAbstractScrollArea& window, Qt::Orientation bar, int position) {
    BarOf(window, bar).setValue(position);
}

void IEEnableScrollBar(QAbstractScrollArea& window, Qt::Orientation bar, bool enable) {
    BarOf(window, bar).setEnabled(enable);
}

void IEShowScrollBar(QAbstractScrollArea& window, Qt::Orientation bar, bool show) {
    // A fixed policy rather than the bar's own visibility: with AlwaysOn or AlwaysOff the scroll
    // area no longer decides by itself whether the bar appears.
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == Qt::Horizontal) window.setHorizontalScrollBarPolicy(policy);
    else window.setVerticalScrollBarPolicy(policy);
}

}  // namespace vantrel
