#pragma once
#include "platform/gdi/geometry.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

class TCanvas;

// What a shadow is painted on: a platform canvas, or a view's painter.
class TIEShadowSurface {
public:
    virtual ~TIEShadowSurface() = default;
    // Fills with the surface's brush.
    virtual void FillRect(const TRect& rect) = 0;
    // The pixels from (x1, y1) up to (x2, y2), which is left out; the two share x or y.
    virtual void AxisLine(int x1, int y1, int x2, int y2, PlatformColor color) = 0;
    virtual void SetPixel(int x, int y, PlatformColor color) = 0;
};

// Shadows painted beside the displayed picture in the band (x1, y1)-(x2, y2): style 1 a flat
// fill with the surface's brush, 2 lines in the colour fading out, 3 a grey gradient. The
// horizontal shadow is the band right of the picture (its lines run down), the vertical one
// the band below it (its lines run across).
void IEDrawHorizontalShadow(TIEShadowSurface& surface, int x1, int y1, int x2, int y2, int style, PlatformColor color);
void IEDrawVerticalShadow(TIEShadowSurface& surface, int x1, int y1, int x2, int y2, int style, PlatformColor color);
// The same on a platform canvas, with a solid pen.
void IEDrawHorizontalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color);
void IEDrawVerticalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color);

}  // namespace vantrel
