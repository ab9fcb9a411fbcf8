/*
 * Draws small solid arrows as stacked rows or columns of pixels, and scroll-bar style arrow
 * buttons that draw a bevelled face and then centre such an arrow on it.
 */
#include "controls/common/scroll_arrow.h"

#include <QPainter>

#include "controls/common/frame_drawing.h"
#include "controls/common/pixel_painting.h"

namespace vantrel {
namespace {

// Step s is 2s + 1 pixels across, so four steps give a 7-pixel base.
constexpr int kArrowSteps = 4;

}  // namespace

void DrawArrow(QPainter& painter, int x, int y, TArrowDirection direction, TColor color) {
    for (int step = 0; step < kArrowSteps; ++step) {
        switch (direction) {
            // Up grows its rows downwards from the tip, Down upwards, Left its columns rightwards
            // and Right leftwards.
            case TArrowDirection::Up: FillRect(painter, TRect{x - step, y + step, x + step + 1, y + step + 1}, color); break;
            case TArrowDirection::Down: FillRect(painter, TRect{x - step, y - step, x + step + 1, y - step + 1}, color); break;
            case TArrowDirection::Left: FillRect(painter, TRect{x + step, y - step, x + step + 1, y + step + 1}, color); break;
            case TArrowDirection::Right: FillRect(painter, TRect{x - step, y - step, x - step + 1, y + step + 1}, color); break;
        }
    }
}

void DrawScrollArrowButton(QPainter& painter, const TRect& rect, TArrowDirection direction, bool pushed, bool inactive) {
    FillRect(painter, rect, clBtnFace);
    if (pushed) {
        DrawBorderSides(painter, rect, clBtnShadow, clBtnShadow, TSides::All());
    } else {
        DrawBevelOuter(painter, rect, false, TSides::All());
    }
    // Pushing moves the arrow one pixel right and down, together with the flat edge.
    const int shift = pushed ? 1 : 0;
    int x = rect.Left + rect.Width() / 2 + shift;
    int y = rect.Top + rect.Height() / 2 + shift;
    // The tip sits half the arrow's depth off the middle, towards where it points.
    switch (direction) {
        // The arrow is 4 pixels deep, so these offsets place it over the middle. Example: a Down
        // button at y 2..19 has its middle at 10; the tip goes to 11 and the base to row 8.
        case TArrowDirection::Up: y -= kArrowSteps / 2; break;
        case TArrowDirection::Down: y += kArrowSteps / 2 - 1; break;
        case TArrowDirection::Left: x -= kArrowSteps / 2; break;
        case TArrowDirection::Right: x += kArrowSteps / 2 - 1; break;
    }
    if (inactive) {
        // The highlight copy goes one pixel down and right first, and the shadow arrow over it
        // leaves only its edge showing.
        DrawArrow(painter, x + 1, y + 1, direction, clBtnHighlight);
        DrawArrow(painter, x, y, direction, clBtnShadow);
    } else {
        DrawArrow(painter, x, y, direction, clBtnText);
    }
}

}  // namespace vantrel
