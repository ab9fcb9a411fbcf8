#pragma once
#include "platform/graphics/font_style.h"

namespace vantrel {

struct LOGFONT;

// The styles a logical font describes: bold from weight 700 on, italic, underline and strike-out;
// none for a null font.
TFontStyles IELogFontStyles(const LOGFONT* font);

}  // namespace vantrel
