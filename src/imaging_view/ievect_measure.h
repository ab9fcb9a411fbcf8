#pragma once
// Measure arithmetic shared by the drawing and the mouse of the vector view.
#include <optional>
#include <span>
#include <string>

#include <QPoint>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Turn of the path first point, vertex, second point: 1, -1, or 0 for collinear points with
// the vertex beyond the first point's side.
int AngleTurn(QPoint first, QPoint vertex, QPoint second);
// Angle at the vertex in degrees (0..360, by the turn); a zero side counts as 1. Never NaN.
double AngleAtVertex(QPoint first, QPoint vertex, QPoint second);
// Length of selection polygons (sub-polygons split by separator points), each segment scaled
// by the units per pixel. A sub-polygon ended by a separator is closed to its first point; the
// last one is closed when closeLast is set and it has more than 2 points. openEnd, when given,
// adds the segment from the last point to it (the edge still being drawn).
double IEPolygonsLength(std::span<const TPoint> points, double unitsX, double unitsY, bool closeLast,
                        std::optional<QPoint> openEnd);
// Area enclosed by the selection polygons (shoelace per sub-polygon, summed), in square units;
// 0 for 2 points or fewer.
double IEPolygonsArea(std::span<const TPoint> points, double unitsX, double unitsY);
// The value rounded to precision significant digits (1 to 15) and written fixed with digits
// decimals; a value with more integer digits than precision is written in scientific notation.
std::string IEFormatMeasure(double value, int digits, int precision = 15);

}  // namespace vantrel
