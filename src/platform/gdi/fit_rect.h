#pragma once
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Proportional fits of an image into a box, sizes truncated to integers. Used by the image
// operations' tiles and previews as well as by the conversion core.

// The image shrunk proportionally into the box (never enlarged), at (0, 0). A size that gives
// no proportion (a division by zero, a result beyond 32 bits) shows an error and answers the
// whole box.
TRect FitRect(int32_t boxWidth, int32_t boxHeight, int32_t imageWidth, int32_t imageHeight);
// The image scaled to the box width, then shrunk to the box height; enlarges small images.
TRect FitWidthRect(int32_t boxWidth, int32_t boxHeight, int32_t imageWidth, int32_t imageHeight);

}  // namespace vantrel
