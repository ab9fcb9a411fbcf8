/*
 * Renders text for the platform's drawing calls. The LOGFONT is turned into an engine font, and
 * the text is rasterised at scale 1 into a grey canvas sized by its extent. The coverage returned
 * carries the font's ascent. InstallGdiTextRasterizer points the platform hook at
 * RasterizeGdiText.
 */
#include "engine/text/gdi_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/text/text_raster.h"

namespace vantrel {

namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
// The em size's share of a line cell in common faces, for fonts given by their cell height.
constexpr double kEmPerCell = 0.87;

TCnFont EngineFont(const LOGFONT& font) {
    TCnFont engineFont;
    engineFont.Name = font.FaceName.empty() ? "Arial" : font.FaceName;
    // A negative height is the em height in pixels; a positive one is a cell height, scaled by
    // 0.87. For example, Height 16 gives 13.92 px, which times 0.75 rounds to 10 pt; Height -16
    // gives 12 pt. Height 0 ends at the minimum of 1.
    const double em = font.Height < 0 ? -static_cast<double>(font.Height) : font.Height * kEmPerCell;
    engineFont.Size = static_cast<int32_t>(std::max(1L, std::lround(em * kPointsPerPixel)));
    engineFont.Style = static_cast<TFontStyles>((font.Weight >= 600 ? fsBold : 0) | (font.Italic ? fsItalic : 0) |
                                                (font.Underline ? fsUnderline : 0) |
                                                (font.StrikeOut ? fsStrikeOut : 0));
    return engineFont;
}

}  // namespace

TextCoverage RasterizeGdiText(const LOGFONT& font, std::string_view utf8) {
    const TCnFont engineFont = EngineFont(font);
    const TSize extent = TextExtent(engineFont, 1, utf8);
    // Text that measures empty returns empty coverage without drawing.
    if (extent.cx <= 0 || extent.cy <= 0) return {};
    TGreyCanvas canvas;
    canvas.Reset(extent.cx, extent.cy);
    RasterizeText(engineFont, 1, utf8, TPoint{0, 0}, 0, canvas);
    return TextCoverage{canvas.Width, canvas.Height, TextAscent(engineFont, 1), std::move(canvas.Pixels)};
}

void InstallGdiTextRasterizer() { TextRasterizeHook = RasterizeGdiText; }

}  // namespace vantrel
