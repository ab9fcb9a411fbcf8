/*
 * Measures for the vector view: AngleTurn takes the turn of a three-point path from a cross
 * product, and AngleAtVertex gets the inner angle by the law of cosines, taking 360 minus it when
 * the turn is -1.
 */
#include "imaging/view/ievect_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QString>

namespace vantrel {

namespace {
double Side(QPoint a, QPoint b) {
    const double length = std::hypot(static_cast<double>(a.x() - b.x()), static_cast<double>(a.y() - b.y()));
    return length == 0 ? 1.0 : length;
}
}  // namespace

int AngleTurn(QPoint first, QPoint vertex, QPoint second) {
    const double dx1 = vertex.x() - first.x(), dy1 = vertex.y() - first.y();
    const double dx2 = second.x() - first.x(), dy2 = second.y() - first.y();
    // The sign of (vertex - first) x (second - first); first (0,0), vertex (1,0), second (0,1)
    // gives 1 * 1 > 0, so 1.
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

double AngleAtVertex(QPoint first, QPoint vertex, QPoint second) {
    const double a = Side(first, vertex), b = Side(second, vertex), c = Side(first, second);
    // Clamped because rounding can push the ratio just past ±1, where acos would give NaN.
    const double cosine = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
    const double degrees = std::acos(cosine) * 180 / std::numbers::pi;
    return AngleTurn(first, vertex, second) == -1 ? 360 - degrees : degrees;
}

std::string IEFormatMeasure(double value, int digits) {
    return QString::number(value, 'f', std::clamp(digits, 0, 15)).toStdString();
}

}  // namespace vantrel
