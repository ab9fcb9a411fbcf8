/*
 * Resizes a single-rectangle selection outline while one of its grips is dragged. With constrain,
 * ConstrainToRatio first rewrites the mouse point to keep the ratio, turning a side grip into a
 * corner grip. Then the grip's edges move to the point, the grip swaps when the box turns over,
 * and the edges are put in order. KeepRatioInside corrects at most one edge that left the picture,
 * and the box is clamped to the picture. Finally the outline is rebuilt as four corners. The
 * returned grip is the one to pass on the next mouse move.
 */
#include "imaging_view/selection_grip_drag.h"

#include <algorithm>
#include <utility>

#include "imaging/model/saturated_int.h"

namespace vantrel {

namespace {

bool MovesLeft(TIEGrip g) { return g == ieTopLeft || g == ieBottomLeft || g == ieLeftSide; }
bool MovesRight(TIEGrip g) { return g == ieTopRight || g == ieBottomRight || g == ieRightSide; }
bool MovesTop(TIEGrip g) { return g == ieTopLeft || g == ieTopRight || g == ieTopSide; }
bool MovesBottom(TIEGrip g) { return g == ieBottomRight || g == ieBottomLeft || g == ieBottomSide; }

TIEGrip SwapHorizontally(TIEGrip g) {
    switch (g) {
        case ieTopLeft: return ieTopRight;
        case ieTopRight: return ieTopLeft;
        case ieBottomLeft: return ieBottomRight;
        case ieBottomRight: return ieBottomLeft;
        case ieLeftSide: return ieRightSide;
        case ieRightSide: return ieLeftSide;
        default: return g;
    }
}

TIEGrip SwapVertically(TIEGrip g) {
    switch (g) {
        case ieTopRight: return ieBottomRight;
        case ieBottomRight: return ieTopRight;
        case ieTopLeft: return ieBottomLeft;
        case ieBottomLeft: return ieTopLeft;
        case ieTopSide: return ieBottomSide;
        case ieBottomSide: return ieTopSide;
        default: return g;
    }
}

// Derives one mouse coordinate from the other so that the box keeps the ratio s (width/height),
// moving the free coordinate one pixel at a time while the derived one lies outside the picture.
// The correction gives up after the picture's size in steps, so it always ends.
TIEGrip ConstrainToRatio(TIEGrip grip, int& x, int& y, double s, const TRect& box, int width, int height) {
    // Bounds each correction loop by the picture's width plus height plus 2.
    const int steps = width + height + 2;
    // Derives once, then while the point is outside, moves the free coordinate by delta and
    // derives again, at most steps times.
    const auto correct = [steps](int& free, int delta, auto outside, auto derive) {
        derive();
        for (int i = 0; i < steps && outside(); ++i) {
            free += delta;
            derive();
        }
    };
    const double bx1 = box.Left, by1 = box.Top, bx2 = box.Right, by2 = box.Bottom;
    const auto yAbove = [&] { return y < 0; };
    switch (grip) {
        case ieTopLeft:
        case ieLeftSide:
            // Equivalent to y = by2 + 1 - (bx2 + 1 - x) / s, so the bottom-right corner stays
            // fixed. Example: s = 2, Right 99, Bottom 49, x = 20 gives a width of 80, a height of
            // 40 and y = 10.
            correct(x, 1, yAbove, [&] { y = SaturatedRound((by2 * s + x - bx2 - 1 + s) / s); });
            return ieTopLeft;
        case ieTopRight:
            correct(x, -1, yAbove, [&] { y = SaturatedRound((by2 * s + bx1 - x - 1) / s); });
            return ieTopRight;
        case ieBottomRight:
        case ieRightSide:
            // Bottom-right derives y once, with no correction loop.
            y = SaturatedRound((by1 * s + x - bx1 + 1 - s) / s);
            return ieBottomRight;
        case ieBottomLeft:
            correct(x, 1, [&] { return y > height; }, [&] { y = SaturatedRound((by1 * s + bx2 - x + 1 + s) / s); });
            return ieBottomLeft;
        case ieTopSide:
            // x = bx2 + 1 - (by2 + 1 - y) x s: the dragged top side sets the height, and the left
            // edge follows.
            correct(y, 1, [&] { return x < 0; }, [&] { x = SaturatedRound(y * s - by2 * s - s + bx2 + 1); });
            return ieTopLeft;
        case ieBottomSide:
            correct(y, -1, [&] { return x > width; }, [&] { x = SaturatedRound(y * s - by1 * s + s + bx1 - 1); });
            return ieBottomRight;
        default: return grip;
    }
}

// Corrects at most one edge so that a constrained box stays in the picture.
void KeepRatioInside(int& x1, int& y1, int& x2, int& y2, double c, int width, int height) {
    if (y2 >= height) {
        x2 = SaturatedRound((c * x1 + height - y1 - 1) / c);
    } else if (y1 < 0) {
        x1 = SaturatedRound((c * x2 - y2) / c);
    } else if (x2 >= width) {
        y2 = SaturatedRound(c * (width - x1 - 1) + y1);
    } else if (x1 < 0) {
        y1 = SaturatedRound(y2 - c * x2);
    }
}

}  // namespace

TIEGrip IEDragSelectionGrip(TIESelectionPolygon& outline, TIEGrip grip, int x, int y, bool constrain,
                            double aspectRatio, const TRect& startBox, int width, int height) {
    if (!outline.IsSingleRectangle()) return grip;
    double s = 1;
    if (constrain) {
        // The height is inclusive, so a box whose Bottom equals its Top has a height of 1.
        const int startHeight = startBox.Bottom - startBox.Top + 1;
        if (aspectRatio > 0) {
            // s is width / height, and aspectRatio is height / width, hence the inverse.
            s = 1 / aspectRatio;
        } else {
            // A zero height would divide by zero, so the outline is left unchanged.
            if (startHeight == 0) return grip;
            s = static_cast<double>(startBox.Right - startBox.Left + 1) / startHeight;
        }
        grip = ConstrainToRatio(grip, x, y, s, startBox, width, height);
    }
    // Moves the dragged right or bottom coordinate one past the mouse pixel, so the box includes
    // that pixel.
    if (MovesRight(grip)) ++x;
    if (MovesBottom(grip)) ++y;
    int x1 = outline.BoxX1, y1 = outline.BoxY1, x2 = outline.BoxX2, y2 = outline.BoxY2;
    // When the point meets the opposite edge, the box keeps at least one pixel.
    if (MovesLeft(grip)) x1 = x == x2 ? x - 1 : x;
    if (MovesRight(grip)) x2 = x == x1 ? x1 + 1 : x;
    if (MovesTop(grip)) y1 = y == y2 ? y - 1 : y;
    if (MovesBottom(grip)) y2 = y == y1 ? y1 + 1 : y;
    // The grip swaps before the edges are ordered, so it follows the mouse across to the other
    // side.
    if (x2 < x1) grip = SwapHorizontally(grip);
    if (y2 < y1) grip = SwapVertically(grip);
    outline.Clear();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // 1 / s is height / width.
    if (constrain) KeepRatioInside(x1, y1, x2, y2, 1 / s, width, height);
    // Bounds are 0 to width and 0 to height inclusive. The re-sort below restores order if
    // clamping crossed the edges.
    x1 = std::clamp(x1, 0, width);
    x2 = std::clamp(x2, 0, width);
    y1 = std::clamp(y1, 0, height);
    y2 = std::clamp(y2, 0, height);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The corners are added clockwise, starting at the top left.
    outline.Add(x1, y1);
    outline.Add(x2, y1);
    outline.Add(x2, y2);
    outline.Add(x1, y2);
    outline.Visible = true;
    return grip;
}

}  // namespace vantrel
