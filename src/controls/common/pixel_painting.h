#pragma once
#include <QPainter>

#include "platform/gdi/geometry.h"
#include "qt_support/system_colors.h"

namespace vantrel {

// Pixel-exact drawing on a painter without antialiasing, as the platform's one-pixel pen draws:
// a line covers its start point and stops before its end point.

void SetPixel(QPainter& painter, int x, int y, TColor color);
// Fills the rectangle; an empty or inverted one draws nothing.
void FillRect(QPainter& painter, const TRect& rect, TColor color);
// The line from one point towards the other, without the end point.
void DrawLine(QPainter& painter, TPoint from, TPoint to, TColor color);

}  // namespace vantrel
