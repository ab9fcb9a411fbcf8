/*
 * Scales the longer side by percent and derives the other side from it, keeping the frame's ratio.
 */
#include "imaging_view/effect_progress.h"

#include <algorithm>

#include "platform/gdi/shapes.h"

namespace vantrel {

namespace {
constexpr int32_t kUnitDivisor = 90;
}  // namespace

TEffectProgress EffectProgress(const TRect& rect, int32_t step, int32_t percent) {
    TEffectProgress progress;
    progress.W = rect.Width();
    progress.H = rect.Height();
    const int32_t w = progress.W, h = progress.H;
    // A 400 x 300 frame at 50 per cent gives X 200 and Y 150; with step 9, U is 40.
    if (w >= h) {
        progress.X = MulDiv(w, percent, 100);
        progress.Y = MulDiv(progress.X, h, w);
        progress.U = MulDiv(w, step, kUnitDivisor);
    } else {
        progress.Y = MulDiv(h, percent, 100);
        progress.X = MulDiv(progress.Y, w, h);
        progress.U = MulDiv(h, step, kUnitDivisor);
    }
    progress.U = std::max(progress.U, 1);
    return progress;
}

}  // namespace vantrel
