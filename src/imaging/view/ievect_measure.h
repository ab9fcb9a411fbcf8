#pragma once
// Measure arithmetic shared by the drawing and the mouse of the vector view.
#include <string>

#include <QPoint>

namespace vantrel {

// Turn of the path first point, vertex, second point: 1, -1, or 0 for collinear points with
// the vertex beyond the first point's side.
int AngleTurn(QPoint first, QPoint vertex, QPoint second);
// Angle at the vertex in degrees (0..360, by the turn); a zero side counts as 1. Never NaN.
double AngleAtVertex(QPoint first, QPoint vertex, QPoint second);
// The value written fixed with digits decimals.
std::string IEFormatMeasure(double value, int digits);

}  // namespace vantrel
