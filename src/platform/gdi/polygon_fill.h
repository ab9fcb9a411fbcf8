#pragma once
#include <span>

#include "platform/gdi/span_painter.h"

namespace vantrel {

// Polygon fill modes: alternate (even-odd) and winding (non-zero).
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// A point in device pixels with a fractional part; pixel (x, y) has its centre at (x + 0.5, y + 0.5).
struct PointF {
    double X = 0;
    double Y = 0;
};

// Fills the polygons, counts[i] points each and closed implicitly, with the painter's colour:
// every pixel whose centre lies inside by the fill mode. Only the rows of the picture are
// scanned, so far-off or huge polygons cost no more than the picture. Counts beyond the points
// given are cut to them.
void FillPolygons(const SpanPainter& painter, std::span<const PointF> points, std::span<const int> counts,
                  int fillMode);

}  // namespace vantrel
