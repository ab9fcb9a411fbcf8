/*
 * Maps a built-in pixel effect code to the routine that draws it: fades and random effects by
 * exact code, and the remaining codes by asking the wipe and push modules which one owns them.
 */
#include "imaging_view/builtin_pixel_effects.h"

#include "imaging_view/transition_blends.h"
#include "imaging_view/transition_center_effects.h"
#include "imaging_view/transition_pushes.h"
#include "imaging_view/transition_random_effects.h"
#include "imaging_view/transition_wipes.h"

namespace vantrel {

namespace {
constexpr int kLastPixelEffect = 28;
}  // namespace

bool IsPixelEffect(int code) { return code >= 1 && code <= kLastPixelEffect; }

void DrawPixelEffect(int code, const TBuiltinEffectFrame& frame, int32_t p) {
    switch (code) {
        case 1: DrawCrossFade(frame, p); return;
        case 2: DrawFadeOut(frame, p); return;
        case 3: DrawFadeIn(frame, p); return;
        case 4: DrawFadeOutThenIn(frame, p); return;
        case 25: DrawRandomPoints(frame, p); return;
        case 26: DrawRandomBoxes(frame, p); return;
        case 27:
        case 28: DrawCenterWipe(code, frame, p); return;
        default: break;
    }
    // Codes 5 to 24, and any code outside 1 to 28, reach these tests; a code claimed by neither
    // draws nothing.
    if (IsWipeOrSlide(code)) DrawWipeOrSlide(code, frame, p);
    if (IsPush(code)) DrawPush(code, frame, p);
}

}  // namespace vantrel
