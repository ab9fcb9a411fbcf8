/*
 * Builds the clip region of each region transition effect from a frame's progress. EffectRegion
 * tests the code's range and hands it to one shape builder, which makes rectangles, rounded
 * rectangles or polygons and unites, intersects or xors them. Strip effects share one parameter
 * table per family, indexed by code minus the family's first code.
 */
#include "imaging_view/effect_regions.h"

#include <array>
#include <cmath>
#include <numbers>

#include "imaging_view/effect_bars.h"
#include "imaging_view/effect_polygons.h"
#include "imaging_view/effect_shreds.h"
#include "imaging_view/effect_speckles.h"
#include "imaging_view/effect_stripes.h"
#include "imaging_view/region_shapes.h"
#include "imaging_view/transition_math.h"

namespace vantrel {
namespace {

constexpr double kPi = std::numbers::pi;

// The arguments of BarsRegion and the like: progress multipliers of X and Y, the vertical and
// horizontal kinds, and whether the progress snaps to the frame within U pixels.
struct TStripSet {
    // A multiplier of 2 lets the progress run to twice the frame's size, which BarsRegion treats
    // as its second half; 0 keeps that axis at zero progress. Snap false passes a snap of 0.
    int32_t XTimes;
    int32_t YTimes;
    int V;
    int K;
    bool Snap = true;
};

QRegion Bars(const TStripSet& s, const TEffectProgress& g) {
    return RectsRegion(BarsRegion(s.XTimes * g.X, s.YTimes * g.Y, g.W, s.V, s.K, s.Snap ? g.U : 0, g.H));
}

QRegion Shreds(const TStripSet& s, const TEffectProgress& g, TEffectRandom& random) {
    return RectsRegion(ShredsRegion(s.XTimes * g.X, s.YTimes * g.Y, g.W, s.V, s.K, g.H, random));
}

QRegion Triangle(TPoint a, TPoint b, TPoint c) { return PolygonRegion({a, b, c}); }

// Codes 81 to 90 and 117 to 129.
constexpr std::array<TStripSet, 10> kBars = {{
    {2, 0, 0, 2}, {2, 0, 0, 1}, {0, 2, 2, 0}, {0, 2, 1, 0}, {2, 0, 0, 4},
    {2, 0, 0, 5}, {0, 2, 4, 0}, {0, 2, 5, 0}, {1, 0, 0, 3, false}, {0, 1, 3, 0, false},
}};
// Indexed by code - 117 for codes 117 to 129; code 130 is built in CrisscrossOrBars.
constexpr std::array<TStripSet, 13> kCrisscross = {{
    {2, 2, 2, 2}, {2, 2, 2, 1}, {2, 2, 1, 2}, {2, 2, 1, 1}, {2, 2, 4, 4}, {2, 2, 4, 5}, {2, 2, 5, 4},
    {2, 2, 5, 5}, {1, 1, 2, 3}, {1, 1, 1, 3}, {1, 1, 3, 2}, {1, 1, 3, 3, false}, {1, 1, 3, 1},
}};
// Codes 91 to 108.
constexpr std::array<TStripSet, 18> kShreds = {{
    {1, 0, 0, 2}, {1, 0, 0, 1}, {0, 1, 2, 0}, {0, 1, 1, 0}, {1, 1, 2, 2}, {1, 1, 2, 1},
    {1, 1, 1, 2}, {1, 1, 1, 1}, {1, 1, 3, 2}, {1, 1, 3, 1}, {1, 1, 2, 3}, {1, 1, 1, 3},
    {1, 1, 4, 4}, {1, 1, 3, 3}, {0, 1, 4, 0}, {1, 0, 0, 4}, {0, 1, 3, 0}, {1, 0, 0, 3},
}};
// Codes 142 to 145: the kinds (V, K) of the speckles.
constexpr std::array<TStripSet, 4> kSpeckles = {{{1, 1, 0, 2}, {1, 1, 0, 1}, {1, 1, 2, 0}, {1, 1, 1, 0}}};

// Codes 77 to 80 and 111 to 114: a huge rounded rectangle whose edge sweeps over the frame.
QRegion CurvedWipe(int code, const TEffectProgress& g) {
    // Each rounded rectangle reaches far past the frame, so only one curved edge crosses it. For
    // 77 that edge sits at 2X, which is 2W at 100 per cent.
    const int32_t w = g.W, hh = g.H, x = g.X, y = g.Y;
    switch (code) {
        case 77: return RoundRectRegion(Rect(-2 * w, -5, 2 * x, hh + 5), 2 * w, 2 * w);
        case 78: return RoundRectRegion(Rect(w - 2 * x, -5, 3 * w, hh + 5), 2 * w, 2 * w);
        case 79: return RoundRectRegion(Rect(-5, -2 * hh, w + 5, 2 * y), 2 * hh, 2 * hh);
        case 80: return RoundRectRegion(Rect(-5, hh - 2 * y, w + 5, 3 * hh), 2 * hh, 2 * hh);
        case 111: return RoundRectRegion(Rect(-2 * w, -2 * hh, 2 * x, 2 * y), 2 * w, 2 * hh);
        case 112: return RoundRectRegion(Rect(w - 2 * x, -2 * hh, 3 * w, 2 * y), 2 * w, 2 * hh);
        case 113: return RoundRectRegion(Rect(-2 * w, hh - 2 * y, 2 * x, 3 * hh), 2 * w, 2 * hh);
        default: return RoundRectRegion(Rect(w - 2 * x, hh - 2 * y, 3 * w, 3 * hh), 2 * hh, 2 * hh);
    }
}

QRegion CircularWipe(int code, const TEffectProgress& g) {
    const int32_t x = g.X, y = g.Y;
    // Code 115 grows from the centre, with corner sizes 9/5 of X and Y, just under the box's 2X by
    // 2Y.
    if (code == 115) return RoundRectRegion(Rect(Half(g.W) - x, Half(g.H) - y, Half(g.W) + x, Half(g.H) + y), 9 * x / 5, 9 * y / 5);
    // Code 116: at X 0 the inner shape covers the whole frame, so the xor leaves none of the
    // frame. As X grows, the inner shape shrinks towards the centre and the uncovered border
    // widens.
    const QRegion inner = RoundRectRegion(Rect(x - Half(g.W), y - Half(g.H), 3 * g.W / 2 - x, 3 * g.H / 2 - y),
                                          9 * (g.W - x) / 5, 9 * (g.H - y) / 5);
    return QRegion(0, 0, g.W, g.H).xored(inner);
}

// Code 109: squares growing about the points of a grid.
QRegion RectangularShred(const TEffectProgress& g) {
    // n is half of U, or 1 when U is 1, giving n + 1 grid points each way, W / n apart. For
    // example, W 400 and U 4 at 100 per cent give points at 0, 200 and 400 and squares 200 wide,
    // so neighbours meet.
    const int32_t x = g.X / g.U, y = g.Y / g.U, n = g.U > 1 ? g.U / 2 : g.U, w = g.W / n, hh = g.H / n;
    std::vector<TRect> cells;
    for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = 0; j <= n; ++j) cells.push_back(Rect(j * w - x, i * hh - y, j * w + x, i * hh + y));
    }
    return RectsRegion(cells);
}

// Code 110: triangles growing from the points of a grid towards the top left.
QRegion TriangularShred(const TEffectProgress& g) {
    // Uses the same grid as code 109, but the legs are 2X / n and 2Y / n, so at 100 per cent each
    // leg spans two grid steps.
    const int32_t n = g.U > 1 ? g.U / 2 : g.U, x = g.X / n, y = g.Y / n, w = g.W / n, hh = g.H / n;
    QRegion region;
    for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = 0; j <= n; ++j) {
            const int32_t cx = j * w, cy = i * hh;
            region += Triangle({cx - x, cy - y}, {cx + x, cy - y}, {cx - x, cy + y});
        }
    }
    return region;
}

QRegion DiagonalWipe(int code, const TEffectProgress& g) {
    const int32_t w = g.W, hh = g.H, x = g.X, y = g.Y;
    switch (code) {
        // Codes 131 to 134 grow a right triangle from one corner with legs 2X and 2Y. It covers
        // half the frame at 50 per cent and all of it at 100.
        case 131: return Triangle({0, 0}, {2 * x, 0}, {0, 2 * y});
        case 132: return Triangle({w, 0}, {w - 2 * x, 0}, {w, 2 * y});
        case 133: return Triangle({0, hh}, {2 * x, hh}, {0, hh - 2 * y});
        case 134: return Triangle({w, hh}, {w - 2 * x, hh}, {w, hh - 2 * y});
        // 135 closes in from the top and bottom edges, and 136, the default, from the left and
        // right.
        case 135: return Triangle({w, 0}, {0, 0}, {w, y}).united(Triangle({w, hh}, {0, hh}, {0, hh - y}));
        default: return Triangle({0, hh}, {0, 0}, {x, hh}).united(Triangle({w, hh}, {w, 0}, {w - x, 0}));
    }
}

// Codes 137 and 138: a pie opening clockwise or counter-clockwise from twelve o'clock.
QRegion Sweep(int code, const TEffectProgress& g, int32_t percent) {
    // Percent 0 gives an empty region; otherwise PiePoints would get n = 0 and answer only the
    // centre.
    if (percent == 0) return {};
    const int32_t cx = Half(g.W), cy = Half(g.H);
    // The radius is the centre-to-corner distance rounded up, so the wedge reaches the frame's
    // corners.
    const auto radius = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(cx) * cx + static_cast<double>(cy) * cy)));
    // One full turn at 100 per cent, with one arc point per per cent, starting at -pi/2, which is
    // twelve o'clock with y growing downwards. For example, 25 per cent gives 25 points over a
    // quarter turn.
    const double turn = percent * kPi / 50;
    const double end = code == 137 ? turn - kPi / 2 : -turn - kPi / 2;
    return PolygonRegion(PiePoints(cx, cy, radius, percent, end, -kPi / 2));
}

QRegion Starburst(const TEffectProgress& g) {
    const TPoint c{Half(g.W), Half(g.H)};
    const int32_t w = g.W, hh = g.H, x = g.X, y = g.Y;
    // Four triangles from the centre, each widening along one frame edge from a corner.
    QRegion region = Triangle(c, {0, hh}, {0, hh - y});
    region += Triangle({0, 0}, {x, 0}, c);
    region += Triangle({w - x, hh}, c, {w, hh});
    region += Triangle(c, {w, 0}, {w, y});
    return region;
}

QRegion Rotational(int code, const TEffectProgress& g, int32_t percent) {
    const int32_t cx = Half(g.W), cy = Half(g.H), x = g.X, y = g.Y;
    std::vector<TPoint> points;
    // 140 turns a box of X by Y about the centre, and 141 turns an eight-pointed star reaching 2X
    // and 2Y from it, both by percent × pi / 50.
    if (code == 140) {
        points = {{cx - x / 2, cy - y / 2}, {cx + x / 2, cy - y / 2}, {cx + x / 2, cy + y / 2}, {cx - x / 2, cy + y / 2}};
    } else {
        points = {{cx - 2 * x, cy}, {cx - Half(x), cy - Half(y)}, {cx, cy - 2 * y}, {cx + Half(x), cy - Half(y)},
                  {cx + 2 * x, cy}, {cx + Half(x), cy + Half(y)}, {cx, cy + 2 * y}, {cx - Half(x), cy + Half(y)}};
    }
    return PolygonRegion(RotatePoints(points, cx, percent * kPi / 50, cy));
}

QRegion Speckles(int code, const TEffectProgress& g, TEffectRandom& random) {
    // Only V and K of the speckle table are used.
    const TStripSet& s = kSpeckles[static_cast<size_t>(code - 142)];
    return RectsRegion(SpecklesRegion(g.X, g.Y, g.W, s.V, s.K, g.H, random));
}

// Codes 154 to 163: blinds, alone or under bands across them.
QRegion Blinds(int code, const TEffectProgress& g, int32_t percent) {
    // Codes 154 and 155 are plain blinds, rows for 154 and columns for 155, pitched at the size
    // over U.
    const bool rows = code == 154 || code == 158 || code == 159;
    if (code <= 155) {
        const int32_t pitch = rows ? g.H / g.U : g.W / g.U;
        return RectsRegion(BlindsRects(rows ? g.H : g.W, rows ? g.W : g.H, pitch, percent, false, rows));
    }
    // Blinds are columns for variants 0 and 1 and rows for 2 and 3, and their pitch is the
    // progress X or Y itself.
    const int variant = (code - 156) % 4;  // 156 and 160 from the left, then right, top, bottom
    const bool blindRows = variant >= 2, fromEnd = variant % 2 == 1;
    std::vector<TRect> rects = BlindsRects(blindRows ? g.H : g.W, blindRows ? g.W : g.H, blindRows ? g.Y : g.X,
                                           percent, fromEnd, blindRows);
    // Codes 160 to 163 add bands across the blinds, pitched at the size over U.
    if (code >= 160) {
        const bool bandRows = !blindRows;
        const int32_t pitch = bandRows ? g.H / g.U : g.W / g.U;
        const std::vector<TRect> bands = BandsRects(bandRows ? g.H : g.W, bandRows ? g.W : g.H, pitch, percent, bandRows);
        rects.insert(rects.end(), bands.begin(), bands.end());
    }
    return RectsRegion(rects);
}

QRegion CrisscrossOrBars(int code, const TEffectProgress& g) {
    // code - 81 and code - 117 index the tables; code 130 is the part the two crisscross patterns
    // have in common.
    if (code <= 90) return Bars(kBars[static_cast<size_t>(code - 81)], g);
    if (code <= 129) return Bars(kCrisscross[static_cast<size_t>(code - 117)], g);
    return Bars({2, 2, 1, 1}, g).intersected(Bars({2, 2, 2, 2}, g));
}

}  // namespace

bool IsRegionEffect(int code) { return (code >= 77 && code <= 145) || (code >= 154 && code <= 163); }

QRegion EffectRegion(int code, const TEffectProgress& g, int32_t percent, TEffectRandom& random) {
    if ((code >= 77 && code <= 80) || (code >= 111 && code <= 114)) return CurvedWipe(code, g);
    if ((code >= 81 && code <= 90) || (code >= 117 && code <= 130)) return CrisscrossOrBars(code, g);
    if (code >= 91 && code <= 108) return Shreds(kShreds[static_cast<size_t>(code - 91)], g, random);
    if (code == 109) return RectangularShred(g);
    if (code == 110) return TriangularShred(g);
    if (code == 115 || code == 116) return CircularWipe(code, g);
    if (code >= 131 && code <= 136) return DiagonalWipe(code, g);
    if (code == 137 || code == 138) return Sweep(code, g, percent);
    if (code == 139) return Starburst(g);
    if (code == 140 || code == 141) return Rotational(code, g, percent);
    if (code >= 142 && code <= 145) return Speckles(code, g, random);
    if (code >= 154 && code <= 163) return Blinds(code, g, percent);
    return {};
}

}  // namespace vantrel
