#pragma once
#include <cstdint>

#include "imaging_view/builtin_pixel_effects.h"

namespace vantrel {

// Random points (25) and random 8 x 8 boxes (26) of the target, more of them at every tick; the
// frame keeps what earlier ticks drew, so each tick adds only the new ones.
void DrawRandomPoints(const TBuiltinEffectFrame& frame, int32_t p);
void DrawRandomBoxes(const TBuiltinEffectFrame& frame, int32_t p);

}  // namespace vantrel
