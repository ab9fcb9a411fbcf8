/*
 * Builds the speckles region. FringeOf derives from the frame length a fringe of square cells that
 * runs ahead of the growing edge. AxisSpeckles walks bands across the other axis, and AddBand adds
 * each band's solid part plus the randomly chosen cells ahead of it. SpecklesRegion runs this for
 * the width and then for the height, drawing from one random source in band and cell order.
 */
#include "imaging_view/effect_speckles.h"

#include <algorithm>

#include "imaging_view/effect_axis_rect.h"
#include "imaging_view/transition_math.h"

namespace vantrel {
namespace {

constexpr int32_t kFringeDivisor = 10;
constexpr int32_t kCellDivisor = 20;
constexpr int32_t kMinCell = 2;

struct TFringe {
    int32_t Cell = kMinCell;   // side of a cell
    int32_t Cells = 0;         // cells ahead of the edge
    int32_t Near = 0;          // the first cells, drawn more often
};

TFringe FringeOf(int32_t progress, int32_t length) {
    // While growing, the fringe is a tenth of the length deep. Worked example for length 400:
    // depth 40, Cell max(2, 2) = 2, Cells 20, Near (120 / 2) / 4 = 15. When progress reaches
    // length, depth is 0, so Cells is 0 and no cells are drawn.
    const int32_t depth = progress < length ? length / kFringeDivisor : 0;
    TFringe fringe;
    fringe.Cell = std::max(depth / kCellDivisor, kMinCell);
    fringe.Cells = depth / fringe.Cell;
    fringe.Near = (3 * depth / fringe.Cell) / 4;
    return fringe;
}

bool CellShown(int32_t k, const TFringe& fringe, TEffectRandom& random) {
    // A near cell passes on two results of random(k), 0 or 1, but a far cell passes only on 0.
    return k <= fringe.Near ? random(k) <= 1 : random(k) == 0;
}

// The band's solid part and its cells, from the end (kind 1) or the start (kind 2).
void AddBand(std::vector<TAxisRect>& out, int32_t progress, int32_t length, int kind, int32_t from,
             const TFringe& fringe, TEffectRandom& random) {
    const int32_t f = fringe.Cell, to = from + f;
    if (kind == 1)
        out.push_back({length - progress, from, length, to});
    else
        out.push_back({0, from, progress, to});
    // k counts down from the farthest cell. Cell k spans from k - 1 to k cell sides past the solid
    // edge.
    for (int32_t k = fringe.Cells; k >= 1; --k) {
        if (!CellShown(k, fringe, random)) continue;
        if (kind == 1)
            out.push_back({length - progress - k * f, from, length - progress - k * f + f, to});
        else
            out.push_back({progress + k * f - f, from, progress + k * f, to});
    }
}

std::vector<TAxisRect> AxisSpeckles(int32_t progress, int32_t length, int32_t across, int kind,
                                    TEffectRandom& random) {
    std::vector<TAxisRect> parts;
    // Any kind other than 1 or 2 gives an empty list.
    if (kind != 1 && kind != 2) return parts;
    const TFringe fringe = FringeOf(progress, length);
    // Bands step by half a cell but are a full cell high, so each band overlaps the next by half.
    for (int32_t from = 0; from < across; from += Half(fringe.Cell)) {
        AddBand(parts, progress, length, kind, from, fringe, random);
    }
    return parts;
}

}  // namespace

std::vector<TRect> SpecklesRegion(int32_t xa, int32_t ya, int32_t w, int v, int k, int32_t h,
                                  TEffectRandom& random) {
    std::vector<TRect> rects;
    AppendFrameRects(rects, AxisSpeckles(xa, w, h, k, random), false);
    AppendFrameRects(rects, AxisSpeckles(ya, h, w, v, random), true);
    return rects;
}

}  // namespace vantrel
