/*
 * Small channel and colour helpers over the platform pixel routines; the palette search hands red,
 * green and blue to the shared nearest-colour routine.
 */
#include "engine/color_math.h"

#include <algorithm>

#include "platform/gdi/dib_pixels.h"
#include "platform/gdi/nearest_color.h"

namespace vantrel {

int ExpandChannel(int value, int bits) {
    // e.g. a 5-bit value of 16 (10000) widens to 10000100, which is 132.
    return bits >= 8 ? value : ReplicateBits(static_cast<uint32_t>(value), bits);
}

int ClampByte(int value) {
    return std::clamp(value, 0, 255);
}

int ClampRange(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

void ColorToBGR(PlatformColor color, TRGBTriple& bgr) {
    bgr = TRGBTriple{GetBValue(color), GetGValue(color), GetRValue(color)};
}

int NearestPaletteIndex(const RGBQUAD* palette, int lastIndex, PixelColor color) {
    const TRGBTriple bgr = ToTriple(color);
    // The triple's fields are passed by name, so its memory order does not matter here.
    return NearestColorIndex(palette, lastIndex, bgr.rgbtRed, bgr.rgbtGreen, bgr.rgbtBlue);
}

}  // namespace vantrel
