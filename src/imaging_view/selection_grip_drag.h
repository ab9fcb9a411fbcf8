#pragma once
#include "imaging_view/ie_selection_polygon.h"
#include "imaging_view/ie_view_types.h"

namespace vantrel {

// The rectangle selection dragged by one of its grips to the picture point (x, y) of a picture of
// width x height. With constrain the box keeps the ratio of startBox (its box at the press,
// inclusive corners) or, when aspectRatio is positive, height = width x aspectRatio. The outline
// becomes the new rectangle, kept inside the picture. Answers the grip now under the mouse
// (a side grip becomes a corner one when constrained; grips swap when the box turns over).
// Outlines that are not a single rectangle are left alone.
TIEGrip IEDragSelectionGrip(TIESelectionPolygon& outline, TIEGrip grip, int x, int y, bool constrain,
                            double aspectRatio, const TRect& startBox, int width, int height);

}  // namespace vantrel
