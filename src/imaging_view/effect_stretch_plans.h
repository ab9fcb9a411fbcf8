#pragma once
#include <vector>

#include "imaging_view/effect_progress.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// One stretch of a table effect: the Source rectangle of the target picture (or, for the
// pushes, of the frame as it stands) scaled into the Dest rectangle of the frame, mirrored when
// asked. A rectangle with right < left or bottom < top stands for a mirrored stretch.
struct TEffectStretch {
    TRect Source;
    TRect Dest;
    bool FromFrame = false;
    bool MirrorHorizontally = false;
    bool MirrorVertically = false;
};

// True for the codes drawn by stretching rectangles: 31 to 76 and 146 to 153.
bool IsStretchEffect(int code);
// The stretches of one frame of such an effect, in drawing order.
std::vector<TEffectStretch> StretchPlan(int code, const TEffectProgress& g);

}  // namespace vantrel
