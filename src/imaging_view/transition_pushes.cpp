#include "imaging_view/transition_pushes.h"

#include "imaging_view/transition_position.h"

namespace vantrel {
namespace {

constexpr int kFirstPush = 17;
constexpr int kLastPush = 24;

// The frame's leading band [0, c) comes from the first picture, from its end (length - c) or its
// start; the rest [c, length) from the other picture, from its start or from c.
struct TPush {
    bool LeadFromTarget;
    bool LeadFromEnd;
    bool RestInPlace;
    bool CountFromEnd;  // c is taken from 1024 - p
};

constexpr TPush kPushes[] = {
    {true, true, false, false},    // 17, 21
    {true, false, false, false},   // 18, 22
    {false, true, false, true},    // 19, 23
    {false, false, false, true},   // 20
};
constexpr TPush kSlideOutBottomToTop = {false, true, true, true};  // 24

void CopyBand(const TPixelRows& from, int32_t fromStart, const TPixelRows& to, int32_t toStart, int32_t length,
              bool rows) {
    if (rows)
        CopyPixelBlock(from, 0, fromStart, to, 0, toStart, to.Width, length);
    else
        CopyPixelBlock(from, fromStart, 0, to, toStart, 0, length, to.Height);
}

}  // namespace

bool IsPush(int code) { return code >= kFirstPush && code <= kLastPush; }

void DrawPush(int code, const TBuiltinEffectFrame& frame, int32_t p) {
    const bool rows = code >= kFirstPush + 4;
    const TPush& push = code == kLastPush ? kSlideOutBottomToTop : kPushes[(code - kFirstPush) % 4];
    const int32_t length = rows ? frame.Frame.Height : frame.Frame.Width;
    const int64_t share = push.CountFromEnd ? kTransitionEnd - p : p;
    const int32_t c = static_cast<int32_t>((share * length) >> 10);
    const TPixelRows& lead = push.LeadFromTarget ? frame.Target : frame.Source;
    const TPixelRows& rest = push.LeadFromTarget ? frame.Source : frame.Target;
    CopyBand(lead, push.LeadFromEnd ? length - c : 0, frame.Frame, 0, c, rows);
    CopyBand(rest, push.RestInPlace ? c : 0, frame.Frame, c, length - c, rows);
}

}  // namespace vantrel
