#pragma once
#include <cstdint>

#include "engine/pixel_color.h"
#include "platform/bitmap_info.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// A channel of `bits` bits widened to 8 bits by repeating its bit pattern (5-bit 0 -> 0,
// 31 -> 255); 8 bits or more are kept.
int ExpandChannel(int value, int bits);

int ClampByte(int value);
int ClampRange(int value, int low, int high);

// The platform colour's blue, green and red in the memory order of a 24-bit pixel.
void ColorToBGR(PlatformColor color, TRGBTriple& bgr);

// Index of the palette entry nearest to the colour (sum of channel differences) among entries
// 0..lastIndex; the first of equally near entries wins.
int NearestPaletteIndex(const RGBQUAD* palette, int lastIndex, PixelColor color);

}  // namespace vantrel
