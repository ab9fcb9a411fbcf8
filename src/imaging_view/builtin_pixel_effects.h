#pragma once
#include <cstdint>

#include "imaging/model/ie_pixel_format.h"
#include "imaging_view/effect_random.h"
#include "imaging_view/pixel_rows.h"

namespace vantrel {

// What the transition engine's own effects draw with: the three pictures of the same size, the
// background colour of the fades, and the random effects' count of points or boxes drawn so far.
struct TBuiltinEffectFrame {
    const TPixelRows& Source;
    const TPixelRows& Target;
    const TPixelRows& Frame;
    TBGRPixel Background;
    int32_t& DrawnCount;
    TEffectRandom& Random;
};

// The colour of the wipe lines (effects 6, 8, 10 and 12).
constexpr TBGRPixel kWipeLineColor{0, 0, 255};

// True for the codes drawn on the rows of the pictures: 1 to 28.
bool IsPixelEffect(int code);
// Draws the frame of a pixel effect at position p (0 to 1024) over what the frame holds; every
// copy is clipped to the frame.
void DrawPixelEffect(int code, const TBuiltinEffectFrame& frame, int32_t p);

}  // namespace vantrel
