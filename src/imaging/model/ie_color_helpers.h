#pragma once
#include <cstdint>

#include "imaging/model/ie_pixel_format.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// Colour conversions of the pixel formats.

// A packed CMYK pixel (bytes C', M', Y', K', complemented: 255 = no ink) as a colour.
TBGRPixel IECMYKToBGR(uint32_t cmyk);
// A packed TBGRPixel as a packed CMYK pixel; K' is the largest channel.
uint32_t IEBGRToCMYK(uint32_t packedColor);
// A platform colour (0x00BBGGRR) as a pixel, and back.
TBGRPixel IETColorToBGRPixel(PlatformColor color);
PlatformColor IEBGRToTColor(uint32_t packedColor);

}  // namespace vantrel
