/*
 * Builds the shreds region from ragged strips. AxisShreds lays a strip every kStripPitch pixels
 * across one axis, and AddStrip pushes one or two axis-relative rectangles for each strip, with a
 * random jitter on their growing ends. ShredsRegion runs this once for the width and once for the
 * height, and AppendFrameRects turns the results into frame rectangles. The same random source is
 * drawn from in strip order, so the sequence of jitters follows the call order.
 */
#include "imaging_view/effect_shreds.h"

#include "imaging_view/effect_axis_rect.h"
#include "imaging_view/transition_math.h"

namespace vantrel {
namespace {

constexpr int32_t kStripPitch = 5;
constexpr int32_t kJitterDivisor = 7;

void AddStrip(std::vector<TAxisRect>& out, int32_t progress, int32_t length, int kind, int32_t from, int32_t to,
              TEffectRandom& random, int32_t reach) {
    // Each call draws a fresh value, so the two rectangles of kinds 3 and default get independent
    // jitters.
    const auto jitter = [&] { return random.Jitter(reach); };
    switch (kind) {
        case 1: out.push_back({length - progress + jitter(), from, length, to}); break;
        case 2: out.push_back({0, from, progress + jitter(), to}); break;
        case 3:
            // Kind 3 keeps the centre line, Half(length), as the fixed edge of both halves, and
            // the jittered ends move outward from it.
            out.push_back({Half(length - progress + jitter()), from, Half(length), to});
            out.push_back({Half(length), from, Half(progress + length + jitter()), to});
            break;
        default:
            // In the default kind the fixed edges are the frame ends, and the jittered edges move
            // in toward the centre.
            out.push_back({length - Half(progress + jitter()), from, length, to});
            out.push_back({0, from, Half(progress + jitter()), to});
            break;
    }
}

std::vector<TAxisRect> AxisShreds(int32_t progress, int32_t length, int32_t across, int kind, TEffectRandom& random) {
    std::vector<TAxisRect> parts;
    if (kind == 0) return parts;
    // Jitter applies only while the effect is still growing. Once progress reaches length, reach
    // is 0 and the ends are exact. For example, length 140 gives a reach of 20.
    const int32_t reach = progress < length ? length / kJitterDivisor : 0;
    for (int32_t offset = 0; offset < across; offset += kStripPitch) {
        // Each strip's far edge is offset + 5 + across % 5, so neighbouring strips overlap by the
        // remainder. With across 23 the remainder is 3, giving strips 0..8, 5..13 and so on up to
        // 20..28, which runs past the frame.
        AddStrip(parts, progress, length, kind, offset, offset + kStripPitch + across % kStripPitch, random, reach);
    }
    return parts;
}

}  // namespace

std::vector<TRect> ShredsRegion(int32_t xa, int32_t ya, int32_t w, int v, int k, int32_t h, TEffectRandom& random) {
    std::vector<TRect> rects;
    AppendFrameRects(rects, AxisShreds(xa, w, h, k, random), false);
    // In the second pass h is the length and w the breadth, and the flag is set so the axis
    // rectangles are taken along y.
    AppendFrameRects(rects, AxisShreds(ya, h, w, v, random), true);
    return rects;
}

}  // namespace vantrel
