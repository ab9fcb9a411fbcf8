/*
 * Builds the frames of a pan-and-zoom transition. Each edge of the rectangle is interpolated
 * between start and end, the result is cut to the picture, and a cut rectangle is fitted into the
 * frame with its proportions kept; otherwise it fills the whole frame.
 */
#include "imaging_view/pan_zoom_step.h"

#include "imaging/model/saturated_int.h"
#include "imaging_view/transition_position.h"

namespace vantrel {
namespace {

int32_t Between(int32_t start, int32_t end, int32_t p) {
    // Linear in p, with the difference taken in double so that it cannot overflow: p = 0 gives
    // start, kTransitionEnd gives end, and half of kTransitionEnd gives 50 for 0 to 100.
    return SaturatedTrunc(start - p * (static_cast<double>(start) - end) / kTransitionEnd);
}

// Cuts one axis of the rectangle to the picture: a negative start shortens it, and it is never
// longer than the picture.
void CutAxis(int32_t& start, int32_t& length, int32_t limit, bool& clipped) {
    if (start < 0) {
        // A start of -10 with a length of 100 leaves 90 from 0.
        length = SaturatedTrunc(static_cast<double>(length) + start);
        start = 0;
        clipped = true;
    }
    if (length > limit) {
        length = limit;
        clipped = true;
    }
}

}  // namespace

TRect TransitionFitRect(int32_t frameWidth, int32_t frameHeight, int32_t width, int32_t height) {
    // Any empty or negative size gives an empty rectangle.
    if (width <= 0 || height <= 0 || frameWidth <= 0 || frameHeight <= 0) return Rect(0, 0, 0, 0);
    const double across = static_cast<double>(width) / frameWidth, down = static_cast<double>(height) / frameHeight;
    // The axis with the larger ratio decides: 400 x 100 in a 200 x 200 frame has ratios 2 and 0.5,
    // so the scale is 0.5, giving 200 x 50 at x 0, y 75.
    const double scale = across > down ? static_cast<double>(frameWidth) / width : static_cast<double>(frameHeight) / height;
    const int32_t fittedWidth = SaturatedRound(width * scale), fittedHeight = SaturatedRound(height * scale);
    const int32_t x = SaturatedTrunc(frameWidth / 2.0 - fittedWidth / 2.0);
    const int32_t y = SaturatedTrunc(frameHeight / 2.0 - fittedHeight / 2.0);
    return Rect(x, y, x + fittedWidth, y + fittedHeight);
}

TPanZoomStep PanZoomStep(const TRect& start, const TRect& end, int32_t p, int32_t pictureWidth, int32_t pictureHeight,
                         int32_t frameWidth, int32_t frameHeight) {
    TPanZoomStep step;
    step.X = Between(start.Left, end.Left, p);
    step.Y = Between(start.Top, end.Top, p);
    // Right and bottom are interpolated on their own, so the size follows from the moving edges.
    step.Width = SaturatedTrunc(static_cast<double>(Between(start.Right, end.Right, p)) - step.X);
    step.Height = SaturatedTrunc(static_cast<double>(Between(start.Bottom, end.Bottom, p)) - step.Y);
    CutAxis(step.X, step.Width, pictureWidth, step.Clipped);
    CutAxis(step.Y, step.Height, pictureHeight, step.Clipped);
    step.Dest = step.Clipped ? TransitionFitRect(frameWidth, frameHeight, step.Width, step.Height)
                             : Rect(0, 0, frameWidth, frameHeight);
    return step;
}

}  // namespace vantrel
