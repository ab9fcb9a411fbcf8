#pragma once
#include <cstdint>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vantrel {

// A rectangle of a region effect described along the axis the effect moves on and across it,
// so that one routine serves the horizontal and the vertical variant.
struct TAxisRect {
    int32_t AlongStart = 0;
    int32_t AcrossStart = 0;
    int32_t AlongEnd = 0;
    int32_t AcrossEnd = 0;
};

// The frame rectangle: along x and across y, or along y and across x.
inline TRect ToFrameRect(const TAxisRect& r, bool alongY) {
    return alongY ? Rect(r.AcrossStart, r.AlongStart, r.AcrossEnd, r.AlongEnd)
                  : Rect(r.AlongStart, r.AcrossStart, r.AlongEnd, r.AcrossEnd);
}

inline void AppendFrameRects(std::vector<TRect>& out, const std::vector<TAxisRect>& parts, bool alongY) {
    for (const TAxisRect& part : parts) out.push_back(ToFrameRect(part, alongY));
}

}  // namespace vantrel
