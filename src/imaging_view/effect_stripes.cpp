/*
 * Builds the stripe rectangles of the blinds and bands effects, one stripe per pitch, as axis
 * rectangles converted by ToFrameRect.
 */
#include "imaging_view/effect_stripes.h"

#include <algorithm>

#include "imaging_view/effect_axis_rect.h"
#include "imaging_view/transition_math.h"

namespace vantrel {

std::vector<TRect> BlindsRects(int32_t length, int32_t breadth, int32_t pitch, int32_t percent, bool fromEnd,
                               bool alongY) {
    // shown is truncated. For example, pitch 10 at 35 percent gives 3.
    const int32_t c = std::max(pitch, 1), shown = percent * c / 100;
    std::vector<TRect> rects;
    // The 64-bit counter keeps kc += c from overflowing near the int32 limit. Going from the end,
    // the loop also runs at kc == length. For length 25 and pitch 10, the stripes end at 25, 15
    // and 5.
    for (int64_t kc = 0; fromEnd ? length - kc >= 0 : kc < length; kc += c) {
        const auto at = static_cast<int32_t>(kc);
        const TAxisRect stripe = fromEnd ? TAxisRect{length - shown - at, 0, length - at, breadth}
                                         : TAxisRect{at, 0, at + shown, breadth};
        rects.push_back(ToFrameRect(stripe, alongY));
    }
    return rects;
}

std::vector<TRect> BandsRects(int32_t length, int32_t breadth, int32_t pitch, int32_t percent, bool alongY) {
    // For pitch 10 at 50 percent, halfWidth is 2, so each band is 4 wide around its pitch's
    // middle.
    const int32_t c = std::max(pitch, 1), halfWidth = percent * c / 200;
    std::vector<TRect> rects;
    // The loop runs while a band's left edge is still before length, so the last band may reach
    // past the frame.
    for (int64_t kc = 0; Half(c) + kc - halfWidth < length; kc += c) {
        const auto middle = static_cast<int32_t>(Half(c) + kc);
        rects.push_back(ToFrameRect({middle - halfWidth, 0, middle + halfWidth, breadth}, alongY));
    }
    return rects;
}

}  // namespace vantrel
