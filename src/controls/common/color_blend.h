#pragma once
#include <cstdint>

#include "platform/gdi/geometry.h"
#include "qt_support/system_colors.h"

class QPainter;

namespace vantrel {

// Per channel a x t + b x (1 - t) with t = amount / 255, rounded to the nearest (ties to even):
// 255 gives first, 0 gives second.
TColor BlendColors(TColor first, TColor second, uint8_t amount);

// Lighter by a positive amount, darker by a negative one, unchanged by 0 (amounts as bytes).
TColor AdjustColor(TColor color, int amount);

// The directions a gradient runs in, numbered as the drawing kit numbers them.
enum class TGradientType { Vertical = 2, Horizontal = 5, HorizontalMirrored = 6 };

// Fills the rectangle with a gradient from first to second: vertical has second in the bottom
// row and first towards the top, horizontal has second in the right column and first towards
// the left, mirrored has first at both edges and second in the middle. The last row of a run is
// one step short of its end colour; a single row or column is the start colour. Steps sets the
// least band height (every colour change starts a band at 1). An empty rectangle draws nothing.
void GradientFill(QPainter& painter, const TRect& rect, TGradientType type, TColor first, TColor second,
                  int steps);

}  // namespace vantrel
