#pragma once
#include <vector>

#include "platform/bitmap_info.h"

namespace vantrel {

// The colour table a bitmap gets when converted to 1, 4 or 8 bits per pixel from colours that
// do not fit its own: black and white; the 16 standard colours; a 6 x 6 x 6 colour cube
// followed by 40 greys.
std::vector<RGBQUAD> DefaultPalette(int bitsPerPixel);

}  // namespace vantrel
