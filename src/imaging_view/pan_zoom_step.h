#pragma once
#include <cstdint>

#include "platform/gdi/geometry.h"

namespace vantrel {

// One frame of the pan-and-zoom transition: the part of the picture shown and where it goes.
struct TPanZoomStep {
    int32_t X = 0;       // the picture's part: left, top, width, height
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Clipped = false;  // the part was cut to the picture: it is fitted and centred
    TRect Dest;            // in the frame
};

// The rectangle at position p (0 to 1024) on the way from start to end, cut to a picture of
// pictureWidth x pictureHeight, and its place in a frameWidth x frameHeight frame: the whole
// frame, or, when the rectangle was cut, its proportions fitted and centred.
TPanZoomStep PanZoomStep(const TRect& start, const TRect& end, int32_t p, int32_t pictureWidth, int32_t pictureHeight,
                         int32_t frameWidth, int32_t frameHeight);
// A width x height rectangle scaled to fit a frameWidth x frameHeight frame, centred.
TRect TransitionFitRect(int32_t frameWidth, int32_t frameHeight, int32_t width, int32_t height);

}  // namespace vantrel
