#pragma once
#include <Qt>

class QAbstractScrollArea;

namespace vantrel {

// The views' calls on the horizontal or vertical scroll bar of a scroll area. Every bar is a
// standard one here: there are no flat scroll bars to choose instead.
void IESetScrollRange(QAbstractScrollArea& window, Qt::Orientation bar, int minimum, int maximum);
// Only the page size (the thumb's length and a page step).
void IESetScrollPage(QAbstractScrollArea& window, Qt::Orientation bar, int page);
void IESetScrollPos(QAbstractScrollArea& window, Qt::Orientation bar, int position);
void IEEnableScrollBar(QAbstractScrollArea& window, Qt::Orientation bar, bool enable);
// Shown always, or never.
void IEShowScrollBar(QAbstractScrollArea& window, Qt::Orientation bar, bool show);

}  // namespace vantrel
