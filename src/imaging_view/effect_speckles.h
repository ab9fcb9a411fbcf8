#pragma once
#include <cstdint>
#include <vector>

#include "imaging_view/effect_random.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// A solid part grown to xa across a w-wide frame (kind k) or to ya down an h-high frame (kind
// v), with a fringe of random square cells ahead of its edge, denser near it. Kind 1 grows from
// the right (bottom), 2 from the left (top), 0 gives nothing. The union is the region.
std::vector<TRect> SpecklesRegion(int32_t xa, int32_t ya, int32_t w, int v, int k, int32_t h,
                                  TEffectRandom& random);

}  // namespace vantrel
