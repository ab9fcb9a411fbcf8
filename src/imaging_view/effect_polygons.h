#pragma once
#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

// The points of the polygonal region effects.

// Turns the points about the centre by angle (radians; with y growing downwards a positive
// angle turns clockwise on the screen), rounding each coordinate.
std::vector<TPoint> RotatePoints(const std::vector<TPoint>& points, int32_t centerX, double angle, int32_t centerY);
// The centre followed by n points on the circle at StartAngle + k (EndAngle - StartAngle) / n,
// k = 0 to n - 1.
std::vector<TPoint> PiePoints(int32_t centerX, int32_t centerY, int32_t radius, int32_t n, double endAngle,
                              double startAngle);

}  // namespace vantrel
