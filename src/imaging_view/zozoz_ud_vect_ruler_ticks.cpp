// The graduation of a ruler: a tick every tenth of its unit, longer every fifth and tenth,
// with the count of whole units written beside every tenth.
#include <cmath>

#include <QPainter>

#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

constexpr double kShortTick = 6, kMiddleTick = 8, kLongTick = 12;  // half-lengths at 100 %
// A graduation finer than this many ticks is left out: it would only fill the line's side.
constexpr double kMostTicks = 20000;

}  // namespace

void TZozozUdVect::DrawRulerTicks(const TIEVObjectRecord& record, QPainter& painter, QPoint a, QPoint b, double zx, double zy) {
    const QPointF delta = b - a;
    const double length = std::hypot(delta.x(), delta.y());
    if (length == 0) return;
    const QPointF along = delta / length, across(-along.y(), along.x());
    double ux = 1, uy = 1;
    ComputeUnitsPerPixel(ux, uy, record.RulerUnit);
    const double unitsPerOutputPixel = std::hypot(along.x() * ux / zx, along.y() * uy / zy);
    if (unitsPerOutputPixel == 0) return;
    const double step = 0.1 / unitsPerOutputPixel;  // output pixels of a tenth of a unit
    if (length / step > kMostTicks) return;
    const double textHeight = painter.fontMetrics().height();
    for (int tick = 0; tick * step < length; ++tick) {
        const QPointF foot = QPointF(a) + along * (tick * step);
        const double half = tick % 10 == 0 ? kLongTick : tick % 5 == 0 ? kMiddleTick : kShortTick;
        const QPointF reach(across.x() * std::trunc(half * zx), across.y() * std::trunc(half * zy));
        painter.drawLine(foot - reach, foot + reach);
        if (tick % 10 != 0) continue;
        const QString number = QString::number(tick / 10);
        const QPointF anchor = foot + across * (2 * textHeight);
        painter.drawText(QPointF(anchor.x() - painter.fontMetrics().horizontalAdvance(number) / 2.0, anchor.y()), number);
    }
}

}  // namespace vantrel
