#pragma once
// Sends a vertical wheel event of the given angle delta (120 is one notch of a mouse wheel,
// touchpads send smaller ones) to a widget, as the window system delivers it.
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace vantrel::testing {

inline void SendWheel(QWidget& widget, int delta, QPoint at = QPoint(5, 5)) {
    QWheelEvent wheel(at, widget.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

}  // namespace vantrel::testing
