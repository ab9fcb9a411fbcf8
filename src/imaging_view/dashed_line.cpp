#include "imaging_view/dashed_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imaging_view/ie_selection_polygon.h"

namespace vantrel {

namespace {

// Pixel i of n along one axis from start by delta, rounded to the nearest.
int64_t Along(int64_t start, int64_t delta, int64_t i, int64_t n) {
    const int64_t scaled = 2 * delta * i;
    const int64_t rounded = scaled >= 0 ? (scaled + n) / (2 * n) : -((-scaled + n) / (2 * n));
    return start + rounded;
}

// The first i in [0, n] for which the monotone predicate holds (n when none).
template <class Predicate>
int64_t FirstWhere(int64_t n, Predicate holds) {
    int64_t low = 0, high = n;
    while (low < high) {
        const int64_t mid = low + (high - low) / 2;
        if (holds(mid)) high = mid;
        else low = mid + 1;
    }
    return low;
}

// The range of i whose coordinate lies in [from, to) along one axis.
void VisibleRange(int64_t start, int64_t delta, int64_t n, int64_t from, int64_t to, int64_t& first, int64_t& end) {
    const auto at = [&](int64_t i) { return Along(start, delta, i, n); };
    if (delta >= 0) {
        first = FirstWhere(n, [&](int64_t i) { return at(i) >= from; });
        end = FirstWhere(n, [&](int64_t i) { return at(i) >= to; });
    } else {
        first = FirstWhere(n, [&](int64_t i) { return at(i) < to; });
        end = FirstWhere(n, [&](int64_t i) { return at(i) < from; });
    }
}

}  // namespace

void IEPlotDashedLine(TPoint a, TPoint b, const TRect& clip, int& counter,
                      const std::function<void(int x, int y, int colorIndex)>& plot) {
    const int64_t dx = int64_t{b.X} - a.X, dy = int64_t{b.Y} - a.Y;
    const int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    int64_t firstX = 0, endX = 0, firstY = 0, endY = 0;
    VisibleRange(a.X, dx, n, clip.Left, clip.Right, firstX, endX);
    VisibleRange(a.Y, dy, n, clip.Top, clip.Bottom, firstY, endY);
    const int64_t first = std::max(firstX, firstY), end = std::min({endX, endY, n});
    for (int64_t i = first; i < end; ++i) {
        plot(static_cast<int>(Along(a.X, dx, i, n)), static_cast<int>(Along(a.Y, dy, i, n)),
             IEDashColorIndex(static_cast<int>((counter + i) % 8)));
    }
    counter = static_cast<int>((counter + n) % 8);
}

}  // namespace vantrel
