#pragma once
#include <cstdint>
#include <string_view>

#include "engine/fast_dib.h"
#include "engine/text/cn_font_mask.h"

namespace vantrel {

// Text on a TQxDIB with its Font: anti-aliased by drawing at Font.Scale times the size and
// reducing, with an outline layer, a soft shadow, an opaque box and an opacity.
// Coordinates are top-down.

// The box the text needs: the line extent, widened and heightened by the shadow offsets with
// fsShadow, and widened for italics. Empty text measures 0 x 0.
TSize MeasureText(const TQxDIB& dib, std::string_view text);

// The positive shadow offsets with fsShadow (0 for negative ones), and the magnitudes of the
// negative ones.
TPoint GetShadowLead(const TCnFont& font);
TPoint GetShadowTrail(const TCnFont& font);

// Renders the text into dib.TextMask: the glyphs into the text plane and, with Font.Path, their
// outline into the path plane (the mask then grows by PathSize).
void RenderTextMask(TQxDIB& dib, std::string_view text, TSize size, TPoint origin);
void BuildTextMask(TQxDIB& dib, std::string_view text);

// Blends the mask's top-left at (x, y) onto the 24-bit bitmap in colorPlatform at alphaPercent,
// the path layer (Font.PathColor at Font.PathAlpha) first when withPath.
void BlendTextMask(TQxDIB& dib, int32_t x, int32_t y, PlatformColor colorPlatform, int32_t alphaPercent,
                   const TCnFontMask& mask, bool withPath);

// Draws the text with its top-left at (x, y): the box of BackColor unless TextTransparent, the
// shadow with fsShadow, then the text with its outline.
void DrawText(TQxDIB& dib, int32_t x, int32_t y, std::string_view text);

}  // namespace vantrel
