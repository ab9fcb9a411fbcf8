/*
 * Thin pixel-level wrappers over QPainter::fillRect, on which the frame and arrow drawing relies.
 */
#include "controls/common/pixel_painting.h"

#include <cstdlib>

namespace vantrel {

void SetPixel(QPainter& painter, int x, int y, TColor color) { painter.fillRect(x, y, 1, 1, ToQColor(color)); }

void FillRect(QPainter& painter, const TRect& rect, TColor color) {
    // A width or height of 0 or less draws nothing.
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    painter.fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(), ToQColor(color));
}

// Bresenham with an error term: the loop stops on reaching to, before setting it, and from equal
// to to draws nothing. Example: (0, 0) to (3, 1) sets (0, 0), (1, 0) and (2, 1).
void DrawLine(QPainter& painter, TPoint from, TPoint to, TColor color) {
    const int dx = std::abs(to.X - from.X);
    const int dy = -std::abs(to.Y - from.Y);
    const int stepX = from.X < to.X ? 1 : -1;
    const int stepY = from.Y < to.Y ? 1 : -1;
    int error = dx + dy;
    TPoint at = from;
    while (at.X != to.X || at.Y != to.Y) {
        SetPixel(painter, at.X, at.Y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.X += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.Y += stepY;
        }
    }
}

}  // namespace vantrel
