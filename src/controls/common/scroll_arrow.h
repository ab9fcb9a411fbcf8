#pragma once
#include "platform/gdi/geometry.h"
#include "qt_support/system_colors.h"

class QPainter;

namespace vantrel {

enum class TArrowDirection { Left, Up, Right, Down };

// A solid arrow of 4 steps (1, 3, 5 and 7 pixels across) whose tip is at (x, y), pointing in
// the direction.
void DrawArrow(QPainter& painter, int x, int y, TArrowDirection direction, TColor color);

// The classic scroll-bar arrow button over rect: a raised face (flat and shifted when pushed)
// with a black arrow in its middle, grey and embossed when inactive.
void DrawScrollArrowButton(QPainter& painter, const TRect& rect, TArrowDirection direction, bool pushed, bool inactive);

}  // namespace vantrel
