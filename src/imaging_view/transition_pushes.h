#pragma once
#include <cstdint>

#include "imaging_view/builtin_pixel_effects.h"

namespace vantrel {

// The pushes and slide-outs (17 to 24): each frame is put together from a band of one picture
// and the rest from the other, column by column (17 to 20) or row by row (21 to 24).
bool IsPush(int code);
void DrawPush(int code, const TBuiltinEffectFrame& frame, int32_t p);

}  // namespace vantrel
