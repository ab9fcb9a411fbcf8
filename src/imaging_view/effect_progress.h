#pragma once
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vantrel {

// The sizes a table effect works with: the frame's W x H, the progressed sizes X and Y, which
// keep the frame's proportions and reach W and H at 100 per cent, and the unit U, the longer
// side over 90 (times the step), never below 1 so that small frames divide safely.
struct TEffectProgress {
    int32_t W = 0;
    int32_t H = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t U = 1;
};

// The progress of a frame rectangle at a percentage (0 to 100); the rectangle must not be empty.
TEffectProgress EffectProgress(const TRect& rect, int32_t step, int32_t percent);

}  // namespace vantrel
