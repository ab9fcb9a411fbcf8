#pragma once
#include <cstdint>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

// Combines a layer pixel s into d by a blend operation: 0 copy, 1 add, 2 difference, 3 divide,
// 4 multiply, 5 or, 6 and, 7 xor, 8 lighten, 9 darken, 10 average, 11 screen, 12 negation,
// 13 exclusion, 14 overlay, 15 hard light, 16 soft light, 17 soft light (screen mix), 18 colour
// dodge, 19 colour burn, 20 inverse dodge, 21 inverse burn, 22 vivid light, 23 its inverse,
// 24 reflect, 25 glow, 26 freeze, 27 heat, 28 subtract, 29 cosine add, 30 linear light,
// 31-33 red, green, blue only, 34 hue, 35 saturation, 36 colour, 37 luminosity. Other
// operations leave d.
void IECombinePixel(TBGRPixel s, TBGRPixel& d, uint8_t operation);

}  // namespace vantrel
