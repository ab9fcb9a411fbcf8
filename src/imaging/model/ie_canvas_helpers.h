#pragma once
#include <memory>
#include <string_view>

#include "platform/gdi/platform_color.h"
#include "platform/graphics/canvas.h"

namespace vantrel {

class TBitmap;
struct TCnFont;

// A two-colour frame: the left and top edges in topLeftColor, the bottom and right edges in
// bottomRightColor.
void IEDraw3DFrame(TCanvas& canvas, int x1, int y1, int x2, int y2, PlatformColor topLeftColor,
                   PlatformColor bottomRightColor);

// Draws text in a framed box filled with the brush, moving (x, y) so that the box stays inside
// the area; saveBitmap receives the canvas pixels under the box first (24 bits), so that the
// caller can restore them.
void IEDrawHintBox(TCanvas& canvas, int& x, int& y, std::string_view text, const TCnFont& font, const TBrush& brush,
                   std::unique_ptr<TBitmap>& saveBitmap, int areaWidth, int areaHeight, PlatformColor topLeftColor,
                   PlatformColor bottomRightColor);

}  // namespace vantrel
