#pragma once
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// Blends a rectangle placed by the anchor in the memory-row form, or everything around it
// when outside, towards colour at the opacity (percent, held to 0..100). Sizes and offsets are
// multiplied by |scale|. A rectangle wholly off the picture changes nothing.
void AddRectangle(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                  int32_t opacityPercent, PlatformColor colorPlatform, bool outside, double scale);

}  // namespace vantrel
