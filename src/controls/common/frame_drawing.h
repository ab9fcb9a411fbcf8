#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/gdi/geometry.h"
#include "qt_support/system_colors.h"

class QPainter;

namespace vantrel {

// The frame styles of framed controls and bars. TFrameStyle is the range fsNone..fsFlatBold
// that the drawing routines handle; fsFlatRounded is drawn by the bars themselves.
enum class TFrameStyleEx {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup, fsFlatBold,
    fsFlatRounded
};
using TFrameStyle = TFrameStyleEx;

enum class TFramingPreference { fpCustomFraming, fpXPThemes };

enum class TSide : uint8_t { sdLeft = 0, sdTop = 1, sdRight = 2, sdBottom = 3 };

// A set of sides: bit 0 left, 1 top, 2 right, 3 bottom.
class TSides {
public:
    constexpr TSides() = default;
    constexpr TSides(std::initializer_list<TSide> sides) {
        for (TSide side : sides) bits_ |= Bit(side);
    }
    static constexpr TSides FromBits(uint8_t bits) {
        TSides sides;
        sides.bits_ = bits & 0x0F;
        return sides;
    }
    static constexpr TSides All() { return FromBits(0x0F); }

    constexpr bool Contains(TSide side) const { return (bits_ & Bit(side)) != 0; }
    constexpr uint8_t Bits() const { return bits_; }
    constexpr bool operator==(const TSides&) const = default;

private:
    static constexpr uint8_t Bit(TSide side) { return static_cast<uint8_t>(1u << static_cast<uint8_t>(side)); }
    uint8_t bits_ = 0;
};

// Each routine draws on the painter (without antialiasing) and answers the rectangle left
// inside what it drew. Colour clNone skips the sides drawn in it.

// Upper-left sides (left, top) in one colour, lower-right (right, bottom) in the other; Inner is
// the rectangle moved in by 1 on each side in sides.
TRect DrawBorderSides(QPainter& painter, const TRect& rect, TColor upperLeft, TColor lowerRight, TSides sides);
// DrawBorderSides repeated width times, each inside the previous one.
TRect DrawBorder(QPainter& painter, const TRect& rect, TColor upperLeft, TColor lowerRight, int width, TSides sides);
// Two rings of fixed system colours: raised or lowered, and a button up or pushed down.
TRect DrawBevelInner(QPainter& painter, const TRect& rect, bool lowered, TSides sides);
TRect DrawBevelOuter(QPainter& painter, const TRect& rect, bool down, TSides sides);
// Two rings of shades of color, up or pushed down.
TRect DrawColorBevel(QPainter& painter, const TRect& rect, TColor color, bool down, TSides sides);
// A frame style in fixed system colours.
TRect DrawCtl3DFrame(QPainter& painter, const TRect& rect, TFrameStyle style, TSides sides);
// A frame style in shades of color; DrawColorBorder on all four sides.
TRect DrawColorFrame(QPainter& painter, const TRect& rect, TColor color, TFrameStyle style, TSides sides);
TRect DrawColorBorder(QPainter& painter, const TRect& rect, TColor color, TFrameStyle style);
// A one-pixel outline in one colour.
TRect DrawBox(QPainter& painter, const TRect& rect, TColor color);
// A dotted black outline: every other pixel of each edge.
TRect DrawFocusBorder(QPainter& painter, const TRect& rect);

// The frame of a framed control over (0, 0, width, height): unless noErase the two outer rings
// take the control's colour first; flat styles use frameColor, the others system colours when
// color is clWindow and shades of color otherwise.
void DrawFrame(QPainter& painter, int width, int height, TFrameStyle style, TColor color, TColor frameColor,
               TSides sides, bool noErase);

// The arrow of a combo box's drop-down button, centred in rect, in the painter's brush colour's
// contrast (black, or cl3DDkShadow on a dark brush; clBtnShadow when disabled). Style 1 is the
// visual-style look, which counts as inactive: every style draws the classic arrow.
void DrawDropDownArrow(QPainter& painter, const TRect& rect, int style, bool enabled);

}  // namespace vantrel
