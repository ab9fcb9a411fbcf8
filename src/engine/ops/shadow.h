#pragma once
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// Puts the picture on a new 24-bit canvas of backColor with a blurred shadow of shadowColor
// behind it: direction 1 up and left, 2 up and right, 3 down and left, 4 down and right (any
// other direction gives a plain canvas). Offsets are held to 0..width and 0..height, blur to
// 0..9; the canvas grows by 5 x blur on the shadow's side.
void DropShadow(TQxDIB& dib, int32_t direction, int32_t offsetX, int32_t offsetY, int32_t blur,
                PlatformColor shadowColorPlatform, PlatformColor backColorPlatform);

// The preview form: the drop shadow, then the result reduced into 220 x 220 with Lanczos3.
void DropShadowPreview(TQxDIB& dib, int32_t direction, int32_t offsetX, int32_t offsetY, int32_t blur,
                       PlatformColor shadowColorPlatform, PlatformColor backColorPlatform);

}  // namespace vantrel
