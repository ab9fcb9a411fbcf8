/*
 * Builds bar regions in axis terms and then turns them into frame rectangles, so horizontal and
 * vertical bars share AxisBars. BarsRegion calls it once per axis and concatenates both lists.
 * AxisBars takes the first half while progress is at most the length, and the second half beyond
 * it.
 */
#include "imaging_view/effect_bars.h"

#include "imaging_view/effect_axis_rect.h"

namespace vantrel {
namespace {

constexpr int32_t kBarThickness = 5;
constexpr int32_t kBarPitch = 10;

bool FromEnd(int kind) { return kind == 1 || kind == 4; }
bool FromStart(int kind) { return kind == 2 || kind == 5; }

// The second half: every other bar is complete, the rest grows from the other side.
void AddSecondHalf(std::vector<TAxisRect>& out, int32_t progress, int32_t length, int32_t across, int kind) {
    // Starting at 5, i - 5 to i are the bars the first half filled, and i to i + 5 are the gaps,
    // which grow in now. With length 100 and progress 130, a from-end gap spans 70 to 100 and a
    // from-start gap spans 0 to 30.
    for (int32_t i = kBarThickness; i < across + kBarThickness; i += kBarPitch) {
        out.push_back({0, i - kBarThickness, length, i});
        if (FromEnd(kind)) out.push_back({2 * length - progress, i, length, i + kBarThickness});
        if (FromStart(kind)) out.push_back({0, i, progress - length, i + kBarThickness});
    }
}

void AddFirstHalf(std::vector<TAxisRect>& out, int32_t progress, int32_t length, int32_t across, int kind,
                  int32_t snap) {
    // With length 100 and snap 3, a progress of 98 becomes 100.
    if (length < progress + snap) progress = length;
    for (int32_t i = 0; i < across + kBarThickness; i += kBarPitch) {
        if (kind == 1 || kind == 5) out.push_back({length - progress, i, length, i + kBarThickness});
        if (kind == 2 || kind == 4) out.push_back({0, i, progress, i + kBarThickness});
        if (kind == 3) {
            out.push_back({0, i + kBarThickness, progress, i + kBarPitch});
            out.push_back({length - progress, i, length, i + kBarThickness});
        }
    }
}

std::vector<TAxisRect> AxisBars(int32_t progress, int32_t length, int32_t across, int kind, int32_t snap) {
    std::vector<TAxisRect> parts;
    if (kind == 0) return parts;
    if (length < progress)
        AddSecondHalf(parts, progress, length, across, kind);
    else
        AddFirstHalf(parts, progress, length, across, kind, snap);
    return parts;
}

}  // namespace

std::vector<TRect> BarsRegion(int32_t xa, int32_t ya, int32_t w, int v, int k, int32_t snap, int32_t h) {
    std::vector<TRect> rects;
    AppendFrameRects(rects, AxisBars(xa, w, h, k, snap), false);
    AppendFrameRects(rects, AxisBars(ya, h, w, v, snap), true);
    return rects;
}

}  // namespace vantrel
