/*
 * Geometry for the vector view's measures: the turn and angle at a vertex, the length and area of
 * selection polygons split by separator points, and the writing of a measured value. Both polygon
 * functions walk the points once, and each separator closes the sub-polygon that starts at the
 * index first.
 */
#include "imaging_view/ievect_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QString>

#include "imaging/model/ie_mask.h"

namespace vantrel {

namespace {
double Side(QPoint a, QPoint b) {
    // A zero length becomes 1, so the cosine-law division in AngleAtVertex never divides by zero.
    const double length = std::hypot(static_cast<double>(a.x() - b.x()), static_cast<double>(a.y() - b.y()));
    return length == 0 ? 1.0 : length;
}
}  // namespace

int AngleTurn(QPoint first, QPoint vertex, QPoint second) {
    const double dx1 = vertex.x() - first.x(), dy1 = vertex.y() - first.y();
    const double dx2 = second.x() - first.x(), dy2 = second.y() - first.y();
    // This is the sign of the cross product of (vertex - first) and (second - first). For first
    // (0,0), vertex (1,0) and second (0,1), the product is 1 * 1 > 0, so the result is 1.
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    // Collinear points pointing opposite ways from first count as -1. A vertex nearer than second
    // counts as 1.
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

double AngleAtVertex(QPoint first, QPoint vertex, QPoint second) {
    const double a = Side(first, vertex), b = Side(second, vertex), c = Side(first, second);
    // Rounding can push the ratio just past ±1, where acos would give NaN. For a 3-4-5 triangle,
    // (9 + 16 - 25) / 24 = 0, which is 90 degrees.
    const double cosine = std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0, 1.0);
    const double degrees = std::acos(cosine) * 180 / std::numbers::pi;
    // A turn of -1 takes the reflex side, so the angle covers 0 to 360.
    return AngleTurn(first, vertex, second) == -1 ? 360 - degrees : degrees;
}

namespace {
bool IsSeparator(const TPoint& point) { return point.X == kPolygonSeparator; }

double ScaledDistance(QPoint a, QPoint b, double unitsX, double unitsY) {
    return std::hypot((static_cast<double>(b.x()) - a.x()) * unitsX, (static_cast<double>(b.y()) - a.y()) * unitsY);
}
}  // namespace

double IEPolygonsLength(std::span<const TPoint> points, double unitsX, double unitsY, bool closeLast,
                        std::optional<QPoint> openEnd) {
    if (points.size() < 2) return 0;
    double length = 0;
    size_t first = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (IsSeparator(points[i])) {
            // The closing segment runs from the point before the separator back to the
            // sub-polygon's first point. For A, B, C, separator, D, E with no closing and no open
            // end, the result is AB + BC + CA + DE.
            if (i > first) length += ScaledDistance({points[i - 1].X, points[i - 1].Y}, {points[first].X, points[first].Y}, unitsX, unitsY);
            first = i + 1;
        } else if (i > first) {
            length += ScaledDistance({points[i - 1].X, points[i - 1].Y}, {points[i].X, points[i].Y}, unitsX, unitsY);
        }
    }
    const TPoint& last = points.back();
    // A trailing separator has already closed the last sub-polygon, and openEnd is then not added.
    if (IsSeparator(last)) return length;
    if (closeLast && points.size() - first > 2) {
        length += ScaledDistance({last.X, last.Y}, {points[first].X, points[first].Y}, unitsX, unitsY);
    }
    if (openEnd) length += ScaledDistance({last.X, last.Y}, *openEnd, unitsX, unitsY);
    return length;
}

double IEPolygonsArea(std::span<const TPoint> points, double unitsX, double unitsY) {
    if (points.size() <= 2) return 0;
    double sum = 0;
    size_t first = 0;
    // The last point wraps to first, and an empty range adds nothing. For the unit square (0,0),
    // (1,0), (1,1), (0,1), only the term (1 - 0)(1 + 1) = 2 is non-zero, giving an area of 1.
    auto closeAt = [&](size_t end) {  // the sub-polygon [first, end)
        for (size_t i = first; i < end; ++i) {
            const TPoint& a = points[i];
            const TPoint& b = points[i + 1 < end ? i + 1 : first];
            sum += (static_cast<double>(a.X) - b.X) * (static_cast<double>(b.Y) + a.Y);
        }
    };
    for (size_t i = 0; i < points.size(); ++i) {
        if (!IsSeparator(points[i])) continue;
        closeAt(i);
        first = i + 1;
    }
    closeAt(points.size());
    // The signed sums of all sub-polygons are added before the absolute value is taken, so each
    // sub-polygon's winding affects the total.
    return std::abs(sum * unitsX * unitsY / 2);
}

std::string IEFormatMeasure(double value, int digits, int precision) {
    precision = std::clamp(precision, 1, 15);
    // The integer digits are floor(log10|v|) + 1: 123456 has 6, so with precision 4 it is written
    // as a mantissa with 4 significant digits and an exponent. Zero and non-finite values skip
    // this test, since log10(0) is -infinity.
    if (std::isfinite(value) && value != 0 && std::floor(std::log10(std::abs(value))) + 1 > precision) {
        return QString::number(value, 'E', precision - 1).toStdString();
    }
    // The 'g' pass does the significant-digit rounding, and the 'f' pass pads it. For 3.14159 with
    // precision 3 and digits 4, this gives 3.14 and then "3.1400".
    const double rounded = std::isfinite(value) ? QString::number(value, 'g', precision).toDouble() : value;
    return QString::number(rounded, 'f', std::clamp(digits, 0, 15)).toStdString();
}

}  // namespace vantrel
