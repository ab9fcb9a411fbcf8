#pragma once
#include "platform/gdi/platform_color.h"

namespace vantrel {

class TCanvas;

// Shadows painted beside the displayed picture in the band (x1, y1)-(x2, y2): style 1 a flat
// fill with the canvas brush, 2 lines in the colour fading out, 3 a grey gradient. The
// horizontal shadow lies below the picture, the vertical one on its right.
void IEDrawHorizontalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color);
void IEDrawVerticalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color);

}  // namespace vantrel
