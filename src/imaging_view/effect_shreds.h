#pragma once
#include <cstdint>
#include <vector>

#include "imaging_view/effect_random.h"
#include "platform/gdi/geometry.h"

namespace vantrel {

// Strips 5 pixels apart with ragged ends, grown to xa across a w-wide frame (kind k) and to ya
// down an h-high frame (kind v). Kind 0 gives none, 1 grows from the right (bottom), 2 from the
// left (top), 3 out from the centre line, any other in to it. The ends jitter by up to a seventh
// of the size until the progress reaches it. The union of the rectangles is the region.
std::vector<TRect> ShredsRegion(int32_t xa, int32_t ya, int32_t w, int v, int k, int32_t h, TEffectRandom& random);

}  // namespace vantrel
