/*
 * Integer-coordinate geometry for hit tests, size fitting and drag snapping. The distance routines
 * build on one another, from point to line to segment to polyline. They widen coordinates to
 * double before subtracting, and they turn a non-finite result or a far-off endpoint into
 * kFarDistance.
 */
#include "imaging/model/ie_utils_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vantrel {

namespace {

constexpr int kFarAxis = 45'000;

// Turns infinities and NaN into kFarDistance, such as the 0 / 0 from a line through two equal
// points.
double Finite(double value) { return std::isfinite(value) ? value : kFarDistance; }

}  // namespace

bool IEPointInRect(int x, int y, int x1, int y1, int x2, int y2) { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }

bool IEPointInRectNormalized(int x, int y, int x1, int y1, int x2, int y2) {
    return IEPointInRect(x, y, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

bool IERectsOverlap(int x1, int y1, int x2, int y2, int rx1, int ry1, int rx2, int ry2) {
    // The comparisons are inclusive, so boxes that share an edge count as overlapping. Only the
    // first box is normalised.
    return std::max(x1, x2) >= rx1 && std::min(x1, x2) <= rx2 && std::max(y1, y2) >= ry1 && std::min(y1, y2) <= ry2;
}

void IEExtendRectToPoint(TRect& rect, int x, int y) {
    rect.Left = std::min(rect.Left, x);
    rect.Top = std::min(rect.Top, y);
    rect.Right = std::max(rect.Right, x);
    rect.Bottom = std::max(rect.Bottom, y);
}

void IEFitSizeKeepAspect(int width, int height, int maxWidth, int maxHeight, int& newWidth, int& newHeight) {
    if (width == 0 || height == 0) return;
    // The tighter of the two ratios wins, so 400 × 200 into 100 × 100 uses 0.25 and gives 100 ×
    // 50. A scale above 1 enlarges.
    const double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    auto side = [scale](int length) {
        return static_cast<int>(std::clamp(std::trunc(length * scale), 1.0, static_cast<double>(INT32_MAX)));
    };
    newWidth = side(width);
    newHeight = side(height);
}

double IEPointDistance(int x1, int y1, int x2, int y2) {
    return std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

double IEPointLineDistance(int px, int py, int x1, int y1, int x2, int y2) {
    // The absolute cross product of the segment with the point; divided by the segment's length it
    // is the perpendicular distance.
    const double numerator = std::fabs((static_cast<double>(y1) - y2) * px + (static_cast<double>(x2) - x1) * py +
                                       static_cast<double>(x1) * y2 - static_cast<double>(x2) * y1);
    return Finite(numerator / IEPointDistance(x1, y1, x2, y2));
}

double IEPointSegmentDistance(int px, int py, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return IEPointDistance(px, py, x1, y1);
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    // t is the point's projection onto the segment as a fraction of its length. For (0,0)–(10,0),
    // the point (5,3) gives t = 0.5 and distance 3. The point (20,0) gives t = 2, so its distance
    // is measured to (10,0) and is 10.
    const double t = ((static_cast<double>(px) - x1) * dx + (static_cast<double>(py) - y1) * dy) / (dx * dx + dy * dy);
    auto far = [](double a, double b) { return std::fabs(a - b) > kFarAxis; };
    if (t > 1) return far(px, x2) || far(py, y2) ? kFarDistance : IEPointDistance(px, py, x2, y2);
    if (t < 0) return far(x1, px) || far(y1, py) ? kFarDistance : IEPointDistance(px, py, x1, y1);
    return Finite(IEPointLineDistance(px, py, x1, y1, x2, y2));
}

double IEPointPolylineDistance(int px, int py, std::span<const TPoint> points, int orgX, int orgY, int offX,
                               int offY, double scaleX, double scaleY) {
    auto map = [&](const TPoint& p) {
        auto axis = [](double value) {
            // nearbyint rounds in the current rounding mode, and the clamp keeps the cast to int
            // in range.
            return static_cast<int>(std::clamp(std::nearbyint(value), -2147483648.0, 2147483647.0));
        };
        return TPoint{axis((static_cast<double>(p.X) - orgX) * scaleX + offX),
                      axis((static_cast<double>(p.Y) - orgY) * scaleY + offY)};
    };
    double best = kFarDistance;
    for (size_t i = 1; i < points.size(); ++i) {
        const TPoint a = map(points[i - 1]), b = map(points[i]);
        best = std::min(best, IEPointSegmentDistance(px, py, a.X, a.Y, b.X, b.Y));
    }
    return best;
}

double IEArcTan2(double y, double x) { return std::atan2(y, x); }

double IESafeArcCos(double x) {
    if (x == 1 || x == -1) return 0;
    // atan2 of the sine and the cosine equals the arc cosine for x strictly between -1 and 1.
    return IEArcTan2(std::sqrt(1 - x * x), x);
}

double IEAngleBetweenSegments(int x1, int y1, int x2, int y2, int x3, int y3) {
    const double ax = static_cast<double>(x2) - x1, ay = static_cast<double>(y2) - y1;
    const double bx = static_cast<double>(x3) - x2, by = static_cast<double>(y3) - y2;
    const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
    if (lengths == 0) return 0;
    // The cosine of the turn: a straight continuation gives 1 and angle 0, and a right-angle turn
    // gives 0 and π/2.
    const double cosine = (ax * bx + ay * by) / lengths;
    // Rounding can push the cosine just past ±1, which would make the square root in IESafeArcCos
    // negative.
    if (!std::isfinite(cosine) || cosine < -1 || cosine > 1) return 0;
    return IESafeArcCos(cosine);
}

void IEConstrainToAxisOrDiagonal(int x0, int y0, int& x, int& y) {
    const int dx = std::abs(x0 - x), dy = std::abs(y0 - y);
    // When the offsets differ by more than 30 the end snaps to an axis; otherwise the offsets are
    // made equal. From (0,0), the point (100,90) becomes (100,100) and (-100,-90) becomes
    // (-90,-90).
    if (dy > dx + 30) {
        x = x0;
    } else if (dy < dx - 30) {
        y = y0;
    } else {
        const int m = std::abs(dx - dy);
        if (x > x0 && y > y0) {
            (dy <= dx ? y : x) += m;
        } else if (x < x0 && y < y0) {
            (dy > dx ? y : x) += m;
        } else if (x < x0 && y >= y0) {
            if (dy > dx) x -= m;
            else y += m;
        } else if (x >= x0 && y < y0) {
            if (dy > dx) x += m;
            else y -= m;
        }
    }
}

}  // namespace vantrel
