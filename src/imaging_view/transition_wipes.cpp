/*
 * Draws the built-in wipes and slides. A wipe copies a band of the target into the frame along
 * columns or rows and, for odd offsets from the first wipe, fills a one-pixel line at the band's
 * edge. A slide copies the whole target shifted by the distance still left to travel. The band
 * functions turn the position p (0..1024) and the axis length into a band start, length and line
 * place. Codes pair up so both codes of a pair share one band function.
 */
#include "imaging_view/transition_wipes.h"

#include "imaging/model/saturated_int.h"
#include "imaging_view/transition_position.h"

namespace vantrel {
namespace {

constexpr int kFirstWipe = 5;
constexpr int kFirstSlide = 13;
constexpr int kLastSlide = 16;

// The part of the target shown along the moving axis, and where the edge line goes.
struct TWipeBand {
    int32_t Start = 0;
    int32_t Length = 0;
    int32_t Line = 0;
};

int32_t RoundShare(int32_t p, int32_t length) {
    return SaturatedRound(static_cast<double>(p) * length / kTransitionEnd);
}

TWipeBand FromStartShifted(int32_t p, int32_t length) {
    // Shifting by 10 divides by 1024, truncating: p 300 on width 640 gives 187.
    const int32_t edge = static_cast<int32_t>((int64_t{p} * length) >> 10);
    return {0, edge, edge};
}

TWipeBand FromStartRounded(int32_t p, int32_t length) {
    const int32_t edge = RoundShare(p, length);
    return {0, edge, edge};
}

TWipeBand FromEnd(int32_t p, int32_t length) {
    // The band runs from the remaining share to the far edge: width 640, p 256 gives start 480,
    // length 160, line at 480.
    const int32_t start = RoundShare(kTransitionEnd - p, length);
    return {start, RoundShare(p, length), start};
}

struct TWipe {
    TWipeBand (*Band)(int32_t p, int32_t length);
    bool Rows;
};

// Codes 5 and 6, 7 and 8, 9 and 10, 11 and 12.
constexpr TWipe kWipes[] = {
    {FromStartShifted, false},
    {FromEnd, false},
    {FromStartRounded, true},
    {FromEnd, true},
};

void DrawWipe(int code, const TBuiltinEffectFrame& frame, int32_t p) {
    // (code - 5) / 2 picks the pair, so codes 7 and 8 both use entry 1; the odd offset of 8 adds
    // the line.
    const TWipe& wipe = kWipes[(code - kFirstWipe) / 2];
    const bool withLine = (code - kFirstWipe) % 2 == 1;
    const int32_t w = frame.Frame.Width, h = frame.Frame.Height;
    const TWipeBand band = wipe.Band(p, wipe.Rows ? h : w);
    if (wipe.Rows) {
        CopyPixelRect(frame.Target, frame.Frame, 0, band.Start, w, band.Length);
        if (withLine) FillPixelRect(frame.Frame, 0, band.Line, w, 1, kWipeLineColor);
    } else {
        CopyPixelRect(frame.Target, frame.Frame, band.Start, 0, band.Length, h);
        if (withLine) FillPixelRect(frame.Frame, band.Line, 0, 1, h, kWipeLineColor);
    }
}

// Codes 13 to 16: the target drawn at the offset still to travel, from the top left, top right,
// bottom left or bottom right.
void DrawSlide(int code, const TBuiltinEffectFrame& frame, int32_t p) {
    const int corner = code - kFirstSlide;
    const int64_t rest = kTransitionEnd - p;
    const int32_t dx = static_cast<int32_t>((rest * frame.Frame.Width) >> 10);
    const int32_t dy = static_cast<int32_t>((rest * frame.Frame.Height) >> 10);
    // Bit 0 of the corner gives the sign of the x offset, bit 1 that of y; at p 0 the offset is
    // the full frame size, at 1024 it is zero.
    CopyPixelsAt(frame.Target, frame.Frame, (corner & 1) != 0 ? dx : -dx, (corner & 2) != 0 ? dy : -dy);
}

}  // namespace

bool IsWipeOrSlide(int code) { return code >= kFirstWipe && code <= kLastSlide; }

void DrawWipeOrSlide(int code, const TBuiltinEffectFrame& frame, int32_t p) {
    // Only at position 0 is the source laid down; later ticks draw over what the frame already
    // holds.
    if (p == 0) CopyPixelsAt(frame.Source, frame.Frame, 0, 0);
    if (code < kFirstSlide)
        DrawWipe(code, frame, p);
    else
        DrawSlide(code, frame, p);
}

}  // namespace vantrel
