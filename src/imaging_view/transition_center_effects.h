#pragma once
#include <cstdint>

#include "imaging_view/builtin_pixel_effects.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// The rectangle centred in a width x height frame that grows with p (0 to 1024) to the whole
// frame: the moving edge of the centre wipes and expansions (27 to 30).
TRect CenterRect(int32_t p, int32_t width, int32_t height);
// Wipe out from the centre (27) and in to it (28).
void DrawCenterWipe(int code, const TBuiltinEffectFrame& frame, int32_t p);

}  // namespace vantrel
