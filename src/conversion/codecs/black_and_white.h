#pragma once
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Gives a 1-bit bitmap the colour table black (index 0), white (index 1).
inline void SetBlackAndWhiteColors(TBitmap& bitmap) {
    const RGBQUAD blackAndWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    bitmap.SetColors(blackAndWhite);
}

}  // namespace vantrel

namespace vantrel {

// True for a 1-bit bitmap whose first colour is the brighter one, so that its set bits are the
// darker colour.
inline bool OneBitColorsInverted(const TBitmap& bitmap) {
    const auto colors = bitmap.Colors();
    if (bitmap.PixelFormat() != pf1bit || colors.size() < 2) return false;
    auto brightness = [](const RGBQUAD& c) { return c.rgbRed + c.rgbGreen + c.rgbBlue; };
    return brightness(colors[0]) > brightness(colors[1]);
}

}  // namespace vantrel
