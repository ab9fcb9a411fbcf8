#pragma once
#include <cstdint>

#include "imaging_view/builtin_pixel_effects.h"

namespace vantrel {

// The blending effects, channel by channel with 10-bit fixed-point weights: cross fade (1),
// fade out to the background (2), fade in from it (3), and out then in (4).
void DrawCrossFade(const TBuiltinEffectFrame& frame, int32_t p);
void DrawFadeOut(const TBuiltinEffectFrame& frame, int32_t p);
void DrawFadeIn(const TBuiltinEffectFrame& frame, int32_t p);
void DrawFadeOutThenIn(const TBuiltinEffectFrame& frame, int32_t p);

}  // namespace vantrel
