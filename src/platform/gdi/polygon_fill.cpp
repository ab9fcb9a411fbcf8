/*
 * Fills polygons by scanning rows: EdgesWithin reduces the figures to sorted, non-horizontal edges
 * that reach the picture. FillPolygons keeps the edges spanning each row's pixel centre and takes
 * their x there. FillRow sorts these crossings and, through FillBetween, fills each gap the fill
 * mode counts as inside, leaving column clipping to the painter.
 */
#include "platform/gdi/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantrel {

namespace {

// An edge from its upper to its lower end; winding +1 when the polygon runs downward along it.
struct Edge {
    double top = 0;
    double bottom = 0;
    double xAtTop = 0;
    double slope = 0;  // x per unit of y
    int winding = 0;
};

struct Crossing {
    double x = 0;
    int winding = 0;
};

// Edges of the polygons that cross a row of the picture, sorted by their top.
std::vector<Edge> EdgesWithin(std::span<const PointF> points, std::span<const int> counts, int rows) {
    std::vector<Edge> edges;
    size_t start = 0;
    for (const int count : counts) {
        // A count beyond the points left is cut to them and a negative count takes none; the % n
        // below closes each figure back to its first point.
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), points.size() - start);
        for (size_t i = 0; i < n; ++i) {
            PointF a = points[start + i];
            PointF b = points[start + (i + 1) % n];
            // Horizontal sides never cross a row centre and would divide by zero in the slope.
            if (a.Y == b.Y) continue;
            const int winding = a.Y < b.Y ? 1 : -1;
            if (a.Y > b.Y) std::swap(a, b);
            // Edges wholly above row 0, or at or below the last row, are dropped, so far-off
            // figures cost nothing.
            if (b.Y <= 0 || a.Y >= rows) continue;
            const double slope = (b.X - a.X) / (b.Y - a.Y);
            edges.push_back(Edge{a.Y, b.Y, a.X, slope, winding});
        }
        start += n;
        if (start >= points.size()) break;
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
    return edges;
}

// Pixels whose centres lie in [from, to).
void FillBetween(const SpanPainter& painter, int y, double from, double to) {
    const double limit = painter.Width() + 1.0;
    from = std::clamp(from, -1.0, limit);
    to = std::clamp(to, -1.0, limit);
    // ceil(v - 0.5) is the first pixel whose centre is at or right of v: 2.5 gives pixel 2 and 2.6
    // gives 3. The clamp keeps the int casts in range.
    painter.Fill(y, static_cast<int>(std::ceil(from - 0.5)), static_cast<int>(std::ceil(to - 0.5)));
}

void FillRow(const SpanPainter& painter, int y, std::vector<Crossing>& crossings, int fillMode) {
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    int inside = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
        // Even-odd counts each crossing as one; non-zero sums the edges' windings. Two nested
        // squares drawn the same way give inside 1, 2, 1, so WINDING fills the hole and ALTERNATE
        // leaves it.
        inside += fillMode == WINDING ? crossings[i].winding : 1;
        const bool filled = fillMode == WINDING ? inside != 0 : inside % 2 != 0;
        if (filled) FillBetween(painter, y, crossings[i].x, crossings[i + 1].x);
    }
}

}  // namespace

void FillPolygons(const SpanPainter& painter, std::span<const PointF> points, std::span<const int> counts,
                  int fillMode) {
    const std::vector<Edge> edges = EdgesWithin(points, counts, painter.Rows());
    if (edges.empty()) return;
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    const int firstRow = std::max(0, static_cast<int>(std::floor(edges.front().top)));
    for (int y = firstRow; y < painter.Rows(); ++y) {
        const double centre = y + 0.5;
        while (next < edges.size() && edges[next].top <= centre) active.push_back(&edges[next++]);
        std::erase_if(active, [&](const Edge* edge) { return edge->bottom <= centre; });
        if (active.empty() && next == edges.size()) break;
        crossings.clear();
        for (const Edge* edge : active) {
            crossings.push_back(Crossing{edge->xAtTop + (centre - edge->top) * edge->slope, edge->winding});
        }
        FillRow(painter, y, crossings, fillMode);
    }
}

}  // namespace vantrel
