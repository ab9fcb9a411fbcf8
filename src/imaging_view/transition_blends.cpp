/*
 * Draws the blend effects. BlendInto walks every pixel of the frame and mixes two pixel sources
 * given as callables: the rows of a picture, or one constant background colour. Each effect only
 * chooses which two sources to mix and with what p.
 */
#include "imaging_view/transition_blends.h"

#include "imaging_view/transition_position.h"

namespace vantrel {
namespace {

uint8_t MixChannel(uint8_t first, uint8_t second, int32_t p) {
    // The weights add up to 1024, and the shift divides by it. Example: first 200, second 100, p =
    // 256 gives (200 x 768 + 100 x 256) >> 10 = 175.
    return static_cast<uint8_t>((first * (kTransitionEnd - p) + second * p) >> 10);
}

// Every frame pixel = first x (1024 - p) + second x p, both given per pixel.
template <class First, class Second>
void BlendInto(const TPixelRows& frame, int32_t p, First first, Second second) {
    for (int32_t y = 0; y < frame.Height; ++y) {
        TBGRPixel* out = frame.Pixels(y);
        for (int32_t x = 0; x < frame.Width; ++x) {
            const TBGRPixel a = first(y, x), b = second(y, x);
            out[x] = TBGRPixel{MixChannel(a.b, b.b, p), MixChannel(a.g, b.g, p), MixChannel(a.r, b.r, p)};
        }
    }
}

auto PixelsOf(const TPixelRows& rows) {
    // Holds the rows by reference, so it is used only within the call that made it.
    return [&rows](int32_t y, int32_t x) { return rows.Pixels(y)[x]; };
}

auto Constant(TBGRPixel color) {
    return [color](int32_t, int32_t) { return color; };
}

}  // namespace

void DrawCrossFade(const TBuiltinEffectFrame& frame, int32_t p) {
    BlendInto(frame.Frame, p, PixelsOf(frame.Source), PixelsOf(frame.Target));
}

void DrawFadeOut(const TBuiltinEffectFrame& frame, int32_t p) {
    BlendInto(frame.Frame, p, PixelsOf(frame.Source), Constant(frame.Background));
}

void DrawFadeIn(const TBuiltinEffectFrame& frame, int32_t p) {
    BlendInto(frame.Frame, p, Constant(frame.Background), PixelsOf(frame.Target));
}

void DrawFadeOutThenIn(const TBuiltinEffectFrame& frame, int32_t p) {
    // Each half runs its fade at double speed. Example: p = 256 fades out at 512, and p = 512
    // starts the fade in at 0.
    if (p < kTransitionEnd / 2)
        DrawFadeOut(frame, 2 * p);
    else
        DrawFadeIn(frame, 2 * p - kTransitionEnd);
}

}  // namespace vantrel
