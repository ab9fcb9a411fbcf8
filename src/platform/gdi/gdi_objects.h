#pragma once
#include <cstdint>
#include <memory>

#include "platform/gdi/platform_color.h"

namespace vantrel {

// Pen styles. Solid, inside-frame and null pens are drawn as such; the dashed and dotted styles
// are drawn so at a width of one pixel, and solid when wider.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles: solid, null (hollow) and hatched (lines of the brush colour in an 8 x 8
// pattern, the context's background between them). Other styles paint nothing.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_HATCHED = 2;

// Hatch patterns of hatched brushes.
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;  // top left to bottom right
constexpr int HS_BDIAGONAL = 3;  // bottom left to top right
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

struct LOGPEN {
    int Style = PS_SOLID;
    int Width = 1;
    PlatformColor Color = 0;
};

struct LOGBRUSH {
    int Style = BS_SOLID;
    PlatformColor Color = 0;
    int Hatch = 0;
};

// Pens and brushes are immutable and shared: a context that has one selected keeps it alive,
// so releasing the creator's handle while it is selected is safe.
struct GdiPen {
    LOGPEN logPen;
};
struct GdiBrush {
    LOGBRUSH logBrush;
};
using PenHandle = std::shared_ptr<const GdiPen>;
using BrushHandle = std::shared_ptr<const GdiBrush>;

PenHandle CreatePen(int style, int width, PlatformColor color);
BrushHandle CreateBrushIndirect(const LOGBRUSH& logBrush);
BrushHandle CreateSolidBrush(PlatformColor color);

}  // namespace vantrel
