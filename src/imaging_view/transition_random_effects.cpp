/*
 * Draws the random point and random box transitions. At each tick, only the items the position
 * newly calls for are added, counted against frame.DrawnCount, which holds how many were called
 * for at the previous tick. At position 0 the frame is set to the source picture and nothing is
 * added.
 */
#include "imaging_view/transition_random_effects.h"

#include "imaging/model/saturated_int.h"
#include "imaging_view/transition_position.h"

namespace vantrel {
namespace {

constexpr double kGrowthDivisor = 180.0;
constexpr int32_t kBoxSide = 8;
constexpr int32_t kBoxAlign = ~(kBoxSide - 1);

// How many of all the items the position calls for, less those already drawn.
int32_t NewItems(const TBuiltinEffectFrame& frame, double items, int32_t p) {
    // The total grows with p squared. With 100 items, p 512 gives 100 × 512 × 2.844 / 1024 ≈ 142,
    // and p 1024 about 569, so the picks, which may repeat, end up far outnumbering the items.
    const int32_t total = SaturatedRound(items * p * (p / kGrowthDivisor) / kTransitionEnd);
    // Negative when the position moves back; the loops then draw nothing, and DrawnCount is still
    // lowered to the new total.
    const int32_t fresh = total - frame.DrawnCount;
    frame.DrawnCount = total;
    return fresh;
}

}  // namespace

void DrawRandomPoints(const TBuiltinEffectFrame& frame, int32_t p) {
    if (p == 0) {
        CopyPixelsAt(frame.Source, frame.Frame, 0, 0);
        return;
    }
    const int32_t w = frame.Frame.Width;
    const int32_t fresh = NewItems(frame, w, p);
    for (int32_t y = 0; y < frame.Frame.Height; ++y) {
        const TBGRPixel* target = frame.Target.Pixels(y);
        TBGRPixel* out = frame.Frame.Pixels(y);
        // Every row gets the same number of fresh random columns.
        for (int32_t i = 0; i < fresh; ++i) {
            const int32_t x = frame.Random(w);
            out[x] = target[x];
        }
    }
}

void DrawRandomBoxes(const TBuiltinEffectFrame& frame, int32_t p) {
    if (p == 0) {
        CopyPixelsAt(frame.Source, frame.Frame, 0, 0);
        return;
    }
    const int32_t w = frame.Frame.Width, h = frame.Frame.Height;
    const int64_t boxes = int64_t{w} * h / (kBoxSide * kBoxSide);
    const int32_t fresh = NewItems(frame, static_cast<double>(boxes), p);
    for (int32_t i = 0; i < fresh; ++i) {
        // The mask snaps to a multiple of 8, so boxes lie on an 8-pixel grid: 13 becomes 8.
        const int32_t x = frame.Random(w) & kBoxAlign;
        const int32_t y = frame.Random(h) & kBoxAlign;
        CopyPixelRect(frame.Target, frame.Frame, x, y, kBoxSide, kBoxSide);
    }
}

}  // namespace vantrel
