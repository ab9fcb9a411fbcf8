/*
 * Draws pixel-exact classic frames and bevels out of one-pixel lines and returns, from every
 * routine, the rectangle left inside. DrawBorderSides is the building block: it fills one line
 * along each chosen side, left and top in one colour and right and bottom in the other, and moves
 * the rectangle in by one on those sides. DrawBorder repeats it, DrawRings stacks two such rings,
 * and the bevel and style routines only choose the colour pairs for those rings. DrawFrame picks
 * between flat, system-colour and shaded-colour frames from the style and the control colour.
 */
#include "controls/common/frame_drawing.h"

#include <QPainter>

#include "controls/common/color_hls.h"
#include "controls/common/pixel_painting.h"

namespace vantrel {
namespace {

// The colour pair of one one-pixel ring.
struct TRing {
    TColor upperLeft;
    TColor lowerRight;
};

// The inner ring is drawn inside the rectangle the outer one returned, so the result is moved in
// by 2 on each chosen side.
TRect DrawRings(QPainter& painter, const TRect& rect, TRing outer, TRing inner, TSides sides) {
    const TRect middle = DrawBorder(painter, rect, outer.upperLeft, outer.lowerRight, 1, sides);
    return DrawBorder(painter, middle, inner.upperLeft, inner.lowerRight, 1, sides);
}

// Example: (0, 0, 10, 10) with sides {left, top} and by 2 gives (2, 2, 10, 10); unchosen sides
// stay put.
TRect MovedIn(const TRect& rect, TSides sides, int by) {
    return TRect{rect.Left + (sides.Contains(TSide::sdLeft) ? by : 0), rect.Top + (sides.Contains(TSide::sdTop) ? by : 0),
                 rect.Right - (sides.Contains(TSide::sdRight) ? by : 0),
                 rect.Bottom - (sides.Contains(TSide::sdBottom) ? by : 0)};
}

// The engraved line of the groove and bump styles: the second colour one pixel in, the first
// over it one pixel up and left, with the corners where only one side is drawn patched.
TRect DrawEngravedLine(QPainter& painter, const TRect& r, TColor first, TColor second, TSides sides) {
    // The four lines leave (Right-1, Top) and (Left, Bottom-1) uncovered, because the first-colour
    // lines end one pixel short of the right and bottom. These steps fill those pixels: with the
    // second colour when its side continues there, else with the first.
    const bool left = sides.Contains(TSide::sdLeft), top = sides.Contains(TSide::sdTop);
    const bool right = sides.Contains(TSide::sdRight), bottom = sides.Contains(TSide::sdBottom);
    if (right) {
        SetPixel(painter, r.Right - 1, r.Top, second);
    } else if (top) {
        SetPixel(painter, r.Right - 1, r.Top, first);
    }
    if (bottom) {
        SetPixel(painter, r.Left, r.Bottom - 1, second);
    } else if (left) {
        SetPixel(painter, r.Left, r.Bottom - 1, first);
    }
    // A missing neighbouring side leaves a line one pixel short of the edge; each of these pixels
    // stretches the line out to it.
    if (top && !left) SetPixel(painter, r.Left, r.Top + 1, second);
    if (left && !top) SetPixel(painter, r.Left + 1, r.Top, second);
    if (bottom && !right) SetPixel(painter, r.Right - 1, r.Bottom - 2, first);
    if (right && !bottom) SetPixel(painter, r.Right - 2, r.Bottom - 1, first);
    const TRect shifted{r.Left + 1, r.Top + 1, r.Right, r.Bottom};
    // Second colour first, so wherever the two lines cross, the first colour drawn after it wins.
    DrawBorderSides(painter, shifted, second, second, sides);
    DrawBorderSides(painter, TRect{shifted.Left - 1, shifted.Top - 1, shifted.Right - 1, shifted.Bottom - 1}, first, first,
                    sides);
    return MovedIn(r, sides, 2);
}

}  // namespace

// Left and top go before right and bottom, so at the top-right and bottom-left corners the
// lower-right colour covers the upper-left one. Example: all sides of (0, 0, 4, 3) puts lowerRight
// at (3, 0) and returns (1, 1, 3, 2).
TRect DrawBorderSides(QPainter& painter, const TRect& rect, TColor upperLeft, TColor lowerRight, TSides sides) {
    if (upperLeft != clNone) {
        if (sides.Contains(TSide::sdLeft)) FillRect(painter, TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, upperLeft);
        if (sides.Contains(TSide::sdTop)) FillRect(painter, TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1}, upperLeft);
    }
    if (lowerRight != clNone) {
        if (sides.Contains(TSide::sdRight))
            FillRect(painter, TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, lowerRight);
        if (sides.Contains(TSide::sdBottom))
            FillRect(painter, TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, lowerRight);
    }
    // The rectangle moves in even for sides skipped through clNone, so a skipped colour still
    // takes its pixel of room.
    return MovedIn(rect, sides, 1);
}

TRect DrawBorder(QPainter& painter, const TRect& rect, TColor upperLeft, TColor lowerRight, int width, TSides sides) {
    TRect inner = rect;
    // A width of 0 or less draws nothing and answers rect unchanged.
    for (int ring = 0; ring < width; ++ring) inner = DrawBorderSides(painter, inner, upperLeft, lowerRight, sides);
    return inner;
}

TRect DrawBevelInner(QPainter& painter, const TRect& rect, bool lowered, TSides sides) {
    // Both variants use the same four system colours; lowered puts clBtnShadow and cl3DDkShadow on
    // the upper-left, raised puts them on the lower-right.
    if (lowered) return DrawRings(painter, rect, {clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}, sides);
    return DrawRings(painter, rect, {cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}, sides);
}

TRect DrawBevelOuter(QPainter& painter, const TRect& rect, bool down, TSides sides) {
    // Pushed down draws both sides of each ring in one colour: clBtnText outside, clBtnShadow
    // inside.
    if (down) return DrawRings(painter, rect, {clBtnText, clBtnText}, {clBtnShadow, clBtnShadow}, sides);
    return DrawRings(painter, rect, {clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}, sides);
}

// The pushed-down look uses only darkened shades, the same on both sides of a ring; the up look
// lightens the upper-left and darkens the lower-right.
TRect DrawColorBevel(QPainter& painter, const TRect& rect, TColor color, bool down, TSides sides) {
    if (down) {
        return DrawRings(painter, rect, {DarkerColor(color, 100), DarkerColor(color, 100)},
                         {DarkerColor(color, 50), DarkerColor(color, 50)}, sides);
    }
    return DrawRings(painter, rect, {LighterColor(color, 100), DarkerColor(color, 100)},
                     {LighterColor(color, 40), DarkerColor(color, 50)}, sides);
}

// fsNone and fsFlatRounded draw nothing and answer rect unchanged. Groove and bump differ only in
// the order of the same two colours.
TRect DrawCtl3DFrame(QPainter& painter, const TRect& rect, TFrameStyle style, TSides sides) {
    using enum TFrameStyleEx;
    switch (style) {
        case fsFlat: return DrawBorderSides(painter, rect, cl3DDkShadow, cl3DDkShadow, sides);
        case fsGroove: return DrawEngravedLine(painter, rect, clBtnShadow, clBtnHighlight, sides);
        case fsBump: return DrawEngravedLine(painter, rect, clBtnHighlight, clBtnShadow, sides);
        case fsLowered: return DrawBevelInner(painter, rect, true, sides);
        case fsButtonDown: return DrawBevelOuter(painter, rect, true, sides);
        case fsRaised: return DrawBevelInner(painter, rect, false, sides);
        case fsButtonUp: return DrawBevelOuter(painter, rect, false, sides);
        case fsStatus: return DrawBorderSides(painter, rect, clBtnShadow, clBtnHighlight, sides);
        case fsPopup: return DrawBorderSides(painter, rect, clBtnHighlight, clBtnShadow, sides);
        case fsFlatBold: return DrawBorder(painter, rect, clBtnShadow, clBtnShadow, 2, sides);
        case fsNone:
        case fsFlatRounded: break;
    }
    return rect;
}

TRect DrawColorFrame(QPainter& painter, const TRect& rect, TColor color, TFrameStyle style, TSides sides) {
    using enum TFrameStyleEx;
    // Shades of the control colour, given by how much to darken or lighten it.
    const auto dark = [color](uint8_t amount) { return DarkerColor(color, amount); };
    const auto light = [color](uint8_t amount) { return LighterColor(color, amount); };
    switch (style) {
        case fsFlat: return DrawBorderSides(painter, rect, dark(50), dark(50), sides);
        case fsGroove: return DrawEngravedLine(painter, rect, dark(50), light(100), sides);
        case fsBump: return DrawEngravedLine(painter, rect, light(100), dark(50), sides);
        case fsLowered: return DrawRings(painter, rect, {dark(50), light(100)}, {dark(100), light(50)}, sides);
        case fsRaised: return DrawRings(painter, rect, {light(50), dark(100)}, {light(100), dark(50)}, sides);
        case fsButtonDown: return DrawColorBevel(painter, rect, color, true, sides);
        case fsButtonUp: return DrawColorBevel(painter, rect, color, false, sides);
        case fsStatus: return DrawBorderSides(painter, rect, dark(50), light(100), sides);
        case fsPopup: return DrawBorderSides(painter, rect, light(100), dark(50), sides);
        case fsFlatBold: return DrawBorder(painter, rect, dark(50), dark(50), 2, sides);
        case fsNone:
        case fsFlatRounded: break;
    }
    return rect;
}

TRect DrawColorBorder(QPainter& painter, const TRect& rect, TColor color, TFrameStyle style) {
    return DrawColorFrame(painter, rect, color, style, TSides::All());
}

TRect DrawBox(QPainter& painter, const TRect& rect, TColor color) {
    return DrawBorderSides(painter, rect, color, color, TSides::All());
}

// Example: (0, 0, 5, 4) sets (0, 1), (0, 3), (4, 1) and (4, 3) on the sides, and (1, 0), (3, 0),
// (1, 3) and (3, 3) on the top and bottom; corners stay untouched. The answer, (1, 1, 4, 3), is
// moved in by one on all four sides.
TRect DrawFocusBorder(QPainter& painter, const TRect& rect) {
    for (int y = rect.Top + 1; y < rect.Bottom; y += 2) {
        SetPixel(painter, rect.Left, y, clBlack);
        SetPixel(painter, rect.Right - 1, y, clBlack);
    }
    for (int x = rect.Left + 1; x < rect.Right; x += 2) {
        SetPixel(painter, x, rect.Top, clBlack);
        SetPixel(painter, x, rect.Bottom - 1, clBlack);
    }
    return TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
}

void DrawFrame(QPainter& painter, int width, int height, TFrameStyle style, TColor color, TColor frameColor,
               TSides sides, bool noErase) {
    const TRect rect{0, 0, width, height};
    // Erasing covers all four sides two rings deep whatever sides holds, so rings left by a wider
    // or earlier frame are painted over before the new frame goes on top.
    if (!noErase) DrawBorder(painter, rect, color, color, 2, TSides::All());
    // The flat styles never look at color; only the other styles choose system colours or shades
    // by comparing color with clWindow.
    if (style == TFrameStyleEx::fsFlat) {
        DrawBorderSides(painter, rect, frameColor, frameColor, sides);
    } else if (style == TFrameStyleEx::fsFlatBold) {
        DrawBorder(painter, rect, frameColor, frameColor, 2, sides);
    } else if (color == clWindow) {
        DrawCtl3DFrame(painter, rect, style, sides);
    } else {
        DrawColorFrame(painter, rect, color, style, sides);
    }
}

void DrawDropDownArrow(QPainter& painter, const TRect& rect, int style, bool enabled) {
    TColor arrow = clBtnShadow;
    // A disabled arrow is always clBtnShadow. An enabled one uses black unless the brush colour is
    // too close to black to show it.
    if (enabled) arrow = ColorsTooClose(FromQColor(painter.brush().color()), clBlack) ? cl3DDkShadow : clBlack;
    const int x = rect.Left + rect.Width() / 2;
    // Even heights step one pixel up, so heights 15 and 16 both give y = Top + 9.
    const int y = rect.Top + rect.Height() / 2 - (rect.Height() % 2 == 0 ? 1 : 0) + 2;
    // Row r spans 2r + 1 pixels at y - r, so the tip is the single pixel at (x, y) and the 7-pixel
    // base lies three rows above it. Example: (0, 0, 16, 16) puts the tip at (8, 9) and the base
    // at y 6, x 5..11.
    for (int row = 0; row < 4; ++row) FillRect(painter, TRect{x - row, y - row, x + row + 1, y - row + 1}, arrow);
}

}  // namespace vantrel
