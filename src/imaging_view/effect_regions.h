#pragma once
#include <cstdint>

#include <QRegion>

#include "imaging_view/effect_progress.h"
#include "imaging_view/effect_random.h"

namespace vantrel {

// True for the codes drawn by clipping the target through a region: 77 to 145 and 154 to 163.
bool IsRegionEffect(int code);
// The region through which such an effect shows the target at percent (0 to 100).
QRegion EffectRegion(int code, const TEffectProgress& g, int32_t percent, TEffectRandom& random);

}  // namespace vantrel
