#pragma once
#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Bars 5 pixels thick laid every 10 pixels, grown to xa across a w-wide frame (horizontal bars,
// kind k) and to ya down an h-high frame (vertical bars, kind v). Kind 0 gives none, 1 brings
// the bars in from the right (bottom), 2 from the left (top), 3 from both sides at once, 4 from
// the left (top) and then the other half from the right (bottom), 5 the other way round. A
// progress past the frame's size is the second half of a doubled progress; a progress within
// snap of the size snaps to it. The union of the answered rectangles is the region.
std::vector<TRect> BarsRegion(int32_t xa, int32_t ya, int32_t w, int v, int k, int32_t snap, int32_t h);

}  // namespace vantrel
