#pragma once
#include "engine/quantize/logical_palette.h"

namespace vantrel {

// The fixed palettes of colour reduction.

// 216 entries: entry 36 r + 6 g + b is (51 r, 51 g, 51 b) for r, g, b from 0 to 5.
TLogicalPalette CreateWebSafePalette();
// Greys 0, 128, 192 and 255.
TLogicalPalette CreateFourGrayPalette();
// Black and white.
TLogicalPalette CreateBlackWhitePalette();
// Entry i is grey i.
TLogicalPalette CreateGray256Palette();
// The platform's 20 static colours (the stock default palette).
TLogicalPalette CreateSystemDefaultPalette();
// The screen's halftone palette: the first ten static colours, the 216 web-safe colours, 20
// greys between them and the last ten static colours.
TLogicalPalette CreateHalftonePalette();

}  // namespace vantrel
