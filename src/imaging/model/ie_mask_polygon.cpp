// Even-odd scan-line filling of polygons into a TIEMask.
#include <algorithm>
#include <cstring>
#include <map>

#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

namespace {

// A non-horizontal edge, oriented downwards.
struct Edge {
    int64_t xt, yt, yb, dx, dy;

    // x on row y: xt + (y - yt) × dx / dy rounded to the nearest, an exact half towards zero.
    // Coordinates span 32 bits, so products need more than 64.
    int64_t XAt(int64_t y) const {
        const __int128 numerator = static_cast<__int128>(y - yt) * dx;
        __int128 x = numerator / dy;
        const __int128 remainder = numerator % dy;
        if (2 * (remainder < 0 ? -remainder : remainder) > dy) x += numerator < 0 ? -1 : 1;
        return xt + static_cast<int64_t>(x);
    }
};

struct ActiveEdge {
    Edge edge;
    int64_t x;
};

// a's slope dx / dy is at least b's.
bool SlopeAtLeast(const Edge& a, const Edge& b) {
    return static_cast<__int128>(a.dx) * b.dy >= static_cast<__int128>(b.dx) * a.dy;
}

}  // namespace

void TIEMask::AddPolygons(int value, std::span<const TPoint> points) {
    size_t start = 0;
    for (size_t i = 0; i <= points.size(); ++i) {
        if (i == points.size() || points[i].X == kPolygonSeparator) {
            AddPolygon(value, points.subspan(start, i - start));
            start = i + 1;
        }
    }
    SyncFull();
}

void TIEMask::FillSpan(int y, int x1, int x2, int value) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (x2 < x1 || y < 0 || y >= height_) return;
    KeepFull(value);
    uint8_t* row = GetScanLine(y);
    if (bitsPerPixel_ == 1) {
        for (int x = x1; x <= x2; ++x) IESetBit(row, x, true);
    } else {
        std::memset(row + x1, value, static_cast<size_t>(x2 - x1 + 1));
    }
}

void TIEMask::AddPolygon(int value, std::span<const TPoint> points) {
    if (points.empty() || width_ == 0 || height_ == 0) return;
    if (value != 0) {
        for (const TPoint& p : points) {
            X1 = std::min(X1, p.X);
            Y1 = std::min(Y1, p.Y);
            if (p.X > X2) X2 = p.X - 1;
            if (p.Y > Y2) Y2 = p.Y - 1;
        }
        ClampBox();
    }
    // Edges by their top row; each joins at the head of its row's bucket.
    std::map<int64_t, std::vector<Edge>> buckets;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % points.size()];
        if (a.Y == b.Y) continue;
        const TPoint& top = a.Y < b.Y ? a : b;
        const TPoint& bottom = a.Y < b.Y ? b : a;
        buckets[top.Y].push_back(Edge{top.X, top.Y, bottom.Y, int64_t{bottom.X} - top.X, int64_t{bottom.Y} - top.Y});
    }
    bool filled = false;
    std::vector<ActiveEdge> active;
    auto joinEdges = [&](int64_t y) {
        const auto found = buckets.find(y);
        if (found == buckets.end()) return;
        for (auto edge = found->second.rbegin(); edge != found->second.rend(); ++edge) {
            const auto place = std::find_if(active.begin(), active.end(), [&](const ActiveEdge& other) {
                return other.x > edge->xt || (other.x == edge->xt && SlopeAtLeast(other.edge, *edge));
            });
            active.insert(place, ActiveEdge{*edge, edge->xt});
        }
    };
    auto advance = [&](int64_t y) {
        std::erase_if(active, [y](const ActiveEdge& a) { return a.edge.yb <= y; });
        for (ActiveEdge& a : active) a.x = a.edge.XAt(y);
    };
    // Rows above the plane only change the list where edges join; the rows of the plane fill.
    for (const auto& [row, edges] : buckets) {
        if (row >= 0) break;
        advance(row);
        joinEdges(row);
    }
    for (int64_t y = 0; y < height_ && (!active.empty() || buckets.lower_bound(y) != buckets.end()); ++y) {
        advance(y);
        joinEdges(y);
        for (size_t i = 0; i + 1 < active.size(); i += 2) {
            const int64_t d = active[i].x, e = active[i + 1].x;
            if (e - 1 < d || e <= 0 || d >= width_) continue;
            FillSpan(static_cast<int>(y), static_cast<int>(std::max<int64_t>(d, 0)),
                     static_cast<int>(std::min<int64_t>(e - 1, width_ - 1)), value);
            filled = true;
        }
    }
    if (!filled) ResetBox();
}

}  // namespace vantrel
