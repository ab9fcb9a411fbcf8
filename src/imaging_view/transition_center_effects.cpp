/*
 * Draws the centre wipes. CenterRect gives a rectangle centred in the frame that grows with p.
 * DrawCenterWipe copies one whole picture into the frame, then copies the same region of the other
 * picture inside that rectangle.
 */
#include "imaging_view/transition_center_effects.h"

#include "imaging_view/transition_position.h"

namespace vantrel {

namespace {
constexpr int kWipeOutFromCenter = 27;
}  // namespace

TRect CenterRect(int32_t p, int32_t width, int32_t height) {
    // Example: width 200 and p = 512 give left = 100 - 50 = 50 and w = 100, so the rectangle
    // covers 50 to 150.
    const int32_t left = width / 2 - static_cast<int32_t>((int64_t{p} * (width / 2)) >> 10);
    const int32_t top = height / 2 - static_cast<int32_t>((int64_t{p} * (height / 2)) >> 10);
    const int32_t w = static_cast<int32_t>((int64_t{p} * width) >> 10);
    const int32_t h = static_cast<int32_t>((int64_t{p} * height) >> 10);
    return Rect(left, top, left + w, top + h);
}

void DrawCenterWipe(int code, const TBuiltinEffectFrame& frame, int32_t p) {
    const int32_t w = frame.Frame.Width, h = frame.Frame.Height;
    if (code == kWipeOutFromCenter) {
        // The source is copied only at p = 0. Later frames draw over what the frame already holds,
        // with a growing rectangle of the target.
        if (p == 0) CopyPixelsAt(frame.Source, frame.Frame, 0, 0);
        const TRect r = CenterRect(p, w, h);
        CopyPixelRect(frame.Target, frame.Frame, r.Left, r.Top, r.Width(), r.Height());
        return;
    }
    CopyPixelsAt(frame.Target, frame.Frame, 0, 0);
    // Any other code shows the whole target, then a rectangle of the source that shrinks as p
    // rises.
    const TRect r = CenterRect(kTransitionEnd - p, w, h);
    CopyPixelRect(frame.Source, frame.Frame, r.Left, r.Top, r.Width(), r.Height());
}

}  // namespace vantrel
