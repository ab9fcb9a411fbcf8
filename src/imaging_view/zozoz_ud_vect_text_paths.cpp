// Texts written at an angle (the font's escapement) or along a curve over their box.
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QTransform>

#include "imaging_view/zozoz_ud_vect_draw_context.h"

namespace vantrel {

namespace {

constexpr int kFollowCurve = -10;
constexpr double kVerticalStep = 0.01;  // horizontal change below which a step runs vertically

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The angle (degrees, counter-clockwise on screen) of a step along a curve.
double StepAngle(QPointF step) {
    if (std::abs(step.x()) < kVerticalStep) return step.y() > 0 ? 270 : 90;
    return Degrees(std::atan(-step.y() / step.x()));
}

struct CurvePlace {
    QPointF Point;
    QPointF Step;  // direction of the segment holding the point
};

// The point at a distance along the path (its end when the distance runs past it).
CurvePlace PlaceAlong(const std::vector<QPointF>& path, double distance) {
    for (size_t i = 1; i < path.size(); ++i) {
        const QPointF step = path[i] - path[i - 1];
        const double length = std::hypot(step.x(), step.y());
        if (distance <= length && length > 0) return {path[i - 1] + step * (distance / length), step};
        distance -= length;
    }
    const QPointF last = path.size() > 1 ? path.back() - path[path.size() - 2] : QPointF(1, 0);
    return {path.back(), last};
}

}  // namespace

void TZozozUdVect::DrawRotatedText(const TIEVObjectRecord& record, QPainter& painter, const QRect& box) {
    const QString text = QString::fromStdString(record.Text);
    const QFontMetricsF metrics = painter.fontMetrics();
    const double angle = record.Font.Escapement / 10.0;
    QTransform rotation;
    rotation.rotate(-angle);
    // The rotated text cell placed in the box: aligned across by TextAlign, centred up and down.
    const QRectF cell = rotation.mapRect(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()));
    const double free = box.width() - cell.width();
    const double across = record.TextAlign == 0 ? 0 : record.TextAlign == 1 ? free : free / 2;
    const QPointF origin(box.left() + across - cell.left(), box.top() + (box.height() - cell.height()) / 2 - cell.top());
    painter.setClipRect(box.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    painter.translate(origin);
    painter.rotate(-angle);
    painter.drawText(QPointF(0, metrics.ascent()), text);
}

void TZozozUdVect::DrawCurvedText(const TIEVObjectRecord& record, QPainter& painter, const DrawContext& context, const QRect& box) {
    const QList<uint> characters = QString::fromStdString(record.Text).toUcs4();
    std::vector<QPointF> path;
    for (const TIEVCurvePoint& point : record.Curve) path.emplace_back(point.X * box.width(), point.Y * box.height());
    double length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += std::hypot(path[i].x() - path[i - 1].x(), path[i].y() - path[i - 1].y());
    const double step = std::trunc(length / static_cast<double>(characters.size()));
    const QFontMetricsF metrics = painter.fontMetrics();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const CurvePlace place = PlaceAlong(path, step * static_cast<double>(i));
        const double angle = record.CurveAngle == kFollowCurve ? StepAngle(place.Step) : record.CurveAngle / 10.0;
        const char32_t code = characters[i];
        const QString character = QString::fromUcs4(&code, 1);
        // Each character stands on the curve with its baseline centred on the point.
        painter.save();
        painter.translate(QPointF(box.topLeft()) + place.Point);
        painter.rotate(-angle);
        const double advance = metrics.horizontalAdvance(character);
        painter.drawText(QPointF(-advance / 2, 0), character);
        // Glyphs may reach beyond their cell (italics, accents) by a fraction of the height.
        const double overhang = metrics.height() / 2;
        context.Grow(painter, QRectF(-advance / 2, -metrics.ascent(), advance, metrics.height()).adjusted(-overhang, -overhang, overhang, overhang));
        painter.restore();
    }
}

}  // namespace vantrel
