/*
 * Turns an anchor and an offset into a pixel position. The column is (anchor - 1) mod 3, and the
 * row band follows ranges of anchors. The free space is worked out in 64 bits and saturated back
 * to 32.
 */
#include "engine/ops/overlay_anchor.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

int32_t ValidAnchor(int32_t anchor) { return anchor >= 1 && anchor <= 9 ? anchor : 1; }

int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t AnchorLeft(int32_t anchor, int32_t imageWidth, int32_t objectWidth, int32_t offsetX) {
    const int64_t free = int64_t{imageWidth} - objectWidth;
    switch ((ValidAnchor(anchor) - 1) % 3) {
        case 0: return offsetX;
        case 1: return Saturate(free / 2 + offsetX);
        // In the right column the offset is measured inward: image 100, object 30 and offset 5
        // give 65.
        default: return Saturate(free - offsetX);
    }
}

int32_t AnchorTop(int32_t anchor, int32_t imageHeight, int32_t objectHeight, int32_t offsetY) {
    const int64_t free = int64_t{imageHeight} - objectHeight;
    const int32_t valid = ValidAnchor(anchor);
    if (valid <= 3) return offsetY;
    if (valid <= 5) return Saturate(free / 2 + offsetY);
    if (valid == 6) return Saturate(free / 2 - offsetY);
    return Saturate(free - offsetY);
}

int32_t AnchorMemoryRow(int32_t anchor, int32_t imageHeight, int32_t objectHeight, int32_t offsetY) {
    const int64_t free = int64_t{imageHeight} - objectHeight;
    const int32_t valid = ValidAnchor(anchor);
    // On a bottom-up bitmap the top anchors sit at the high memory rows, so these take the free
    // space minus the offset. Anchors 7 to 9 use the offset itself as the memory row.
    if (valid <= 3) return Saturate(free - offsetY);
    if (valid <= 5) return Saturate(free / 2 + offsetY);
    if (valid == 6) return Saturate(free / 2 - offsetY);
    return offsetY;
}

int32_t ScaleRound(double scale, int32_t value) {
    return static_cast<int32_t>(std::clamp(std::nearbyint(scale * value), -2147483648.0, 2147483647.0));
}

int32_t RandomPlace(int32_t extent, int32_t size, TRandomSequence& random) {
    // Example: extent 100 and size 30 draw from 0 to 69.
    const int32_t range = size < extent ? extent - size : extent;
    return static_cast<int32_t>(random.Below(static_cast<uint32_t>(std::max(range, 0))));
}

}  // namespace vantrel
