#pragma once
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Gives a 1-bit bitmap the colour table black (index 0), white (index 1).
inline void SetBlackAndWhiteColors(TBitmap& bitmap) {
    const RGBQUAD blackAndWhite[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    bitmap.SetColors(blackAndWhite);
}

}  // namespace vantrel
