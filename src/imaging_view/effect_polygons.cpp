/*
 * Produces the vertex lists of the polygonal region effects: points turned about a centre by a
 * standard rotation, and a fan of points on a circle around a centre.
 */
#include "imaging_view/effect_polygons.h"

#include <cmath>

#include "imaging/model/saturated_int.h"

namespace vantrel {

std::vector<TPoint> RotatePoints(const std::vector<TPoint>& points, int32_t centerX, double angle, int32_t centerY) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<TPoint> turned;
    turned.reserve(points.size());
    for (const TPoint& point : points) {
        const double dx = point.X - centerX, dy = point.Y - centerY;
        turned.push_back({centerX + SaturatedRound(c * dx - s * dy), centerY + SaturatedRound(s * dx + c * dy)});
    }
    return turned;
}

std::vector<TPoint> PiePoints(int32_t centerX, int32_t centerY, int32_t radius, int32_t n, double endAngle,
                              double startAngle) {
    // The centre comes first, which makes the polygon a wedge. k stops at n - 1, so endAngle
    // itself is not reached, and n <= 0 leaves only the centre.
    std::vector<TPoint> points{{centerX, centerY}};
    for (int32_t k = 0; k < n; ++k) {
        const double angle = startAngle + k * (endAngle - startAngle) / n;
        points.push_back(
            {SaturatedRound(centerX + radius * std::cos(angle)), SaturatedRound(centerY + radius * std::sin(angle))});
    }
    return points;
}

}  // namespace vantrel
