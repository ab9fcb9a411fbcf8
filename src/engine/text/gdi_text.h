#pragma once
#include <string_view>

#include "platform/gdi/text_out.h"

namespace vantrel {

// Text for the platform's drawing calls (the text records of metafiles), rendered with the
// engine's FreeType text: the face found for the font's name, bold from weight 600, italic.
TextCoverage RasterizeGdiText(const LOGFONT& font, std::string_view utf8);

// Installs RasterizeGdiText as the platform's text rasterizer.
void InstallGdiTextRasterizer();

}  // namespace vantrel
