#pragma once
#include <span>

#include "platform/gdi/device_context.h"
#include "platform/gdi/geometry.h"
#include "platform/gdi/polygon_fill.h"

namespace vantrel {

// Lines through the points with the selected pen (solid whatever its dash style; none with a
// null pen). A line to a point leaves that point out.
bool Polyline(DeviceContext& dc, std::span<const TPoint> points);

// Closed figures: filled with the selected brush by the fill mode (ALTERNATE or WINDING), then
// outlined with the selected pen. PolyPolygon draws counts[i] points per figure, all filled
// together so that overlapping figures combine by the fill mode.
bool Polygon(DeviceContext& dc, std::span<const TPoint> points, int fillMode);
bool PolyPolygon(DeviceContext& dc, std::span<const TPoint> points, std::span<const int> counts, int fillMode);

// Elliptic arcs of the ellipse in left..right, top..bottom, counter-clockwise from where the
// ray from its centre through (xStart, yStart) meets it to the ray through (xEnd, yEnd); equal
// rays make the whole ellipse. Arc strokes the curve, Chord closes it with a straight line and
// Pie through the centre; both are filled with the brush.
bool Arc(DeviceContext& dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool Chord(DeviceContext& dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
bool Pie(DeviceContext& dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);

}  // namespace vantrel
