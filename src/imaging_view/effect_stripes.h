#pragma once
#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

// Stripes across a frame, every pitch pixels along its length (along x for columns, along y for
// rows) and through its whole breadth; a pitch below 1 counts as 1.

// Blinds: from every pitch the first percent (or, from the end, the last percent) is shown.
std::vector<TRect> BlindsRects(int32_t length, int32_t breadth, int32_t pitch, int32_t percent, bool fromEnd,
                               bool alongY);
// Bands: centred in every pitch, percent of it wide.
std::vector<TRect> BandsRects(int32_t length, int32_t breadth, int32_t pitch, int32_t percent, bool alongY);

}  // namespace vantrel
