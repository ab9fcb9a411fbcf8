#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <QRegion>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Clipping regions of the region effects, made from the frame's own rectangles and points.
// Rectangles with swapped edges are put in order first.

// The union of the rectangles.
QRegion RectsRegion(std::span<const TRect> rects);
// The polygon, filled by the winding rule.
QRegion PolygonRegion(const std::vector<TPoint>& points);
// The rectangle with corners rounded by an ellipse of the given size (square corners when a
// size is not positive).
QRegion RoundRectRegion(const TRect& rect, int32_t ellipseWidth, int32_t ellipseHeight);

}  // namespace vantrel
