#pragma once
#include <span>

#include "platform/gdi/polygon_fill.h"

namespace vantrel {

// On and off runs of a dashed line in pixels, repeated along it; empty for a solid line.
using DashPattern = std::span<const int>;

// Strokes the open polyline through the given pixel positions with a pen of `width` pixels.
// Lines of width 1 or less step pixel by pixel and leave out the last point, as a line drawn to
// a point does, following the dash pattern (its gaps painted by gapPainter when given); wider
// ones are solid bands centred on the line with round joins and ends. Lines are clipped to the
// picture before they are stepped.
void StrokePolyline(const SpanPainter& painter, std::span<const PointF> points, double width,
                    DashPattern dashes = {}, const SpanPainter* gapPainter = nullptr);

}  // namespace vantrel
