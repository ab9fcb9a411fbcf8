#pragma once
#include <cstdint>

#include "imaging_view/builtin_pixel_effects.h"

namespace vantrel {

// The wipes (5 to 12: the target uncovered band by band, with a red line at the edge for the
// even codes) and the slides (13 to 16: the target moved in from a corner).
bool IsWipeOrSlide(int code);
void DrawWipeOrSlide(int code, const TBuiltinEffectFrame& frame, int32_t p);

}  // namespace vantrel
