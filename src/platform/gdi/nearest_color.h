#pragma once
#include "platform/bitmap_info.h"

namespace vantrel {

// Index of the colour-table entry nearest to (red, green, blue) among entries 0..lastIndex,
// by the sum of the channel differences; the first of equally near entries wins.
int NearestColorIndex(const RGBQUAD* colors, int lastIndex, int red, int green, int blue);

}  // namespace vantrel
