/*
 * Draws lines, polygons and elliptic arcs as lists of fractional points. Stroke hands a polyline
 * to the pen stroker with the pen's dash pattern and, when the context has a background colour, a
 * painter for the gaps. DrawFigures fills the figures with the brush through FillPolygons and then
 * strokes each one closed. Arc, Chord and Pie sample the ellipse through ArcPoints, and Chord and
 * Pie fill in alternate mode.
 */
#include "platform/gdi/polygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gdi/pen_stroke.h"

namespace vantrel {

namespace {

// The most corners an arc is drawn with.
constexpr double kMaxArcCorners = 720;

// Integer points become doubles unchanged, so each one stands at a pixel's top-left corner.
std::vector<PointF> PointsF(std::span<const TPoint> points) {
    std::vector<PointF> result;
    result.reserve(points.size());
    for (const TPoint& p : points) result.push_back(PointF{static_cast<double>(p.X), static_cast<double>(p.Y)});
    return result;
}

// The on and off runs of the dashed and dotted styles at one pixel's width.
DashPattern DashesOf(int style) {
    // Runs alternate on, off, on and so on; any other style gets an empty pattern.
    static constexpr int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6}, kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
        case PS_DASH: return kDash;
        case PS_DOT: return kDot;
        case PS_DASHDOT: return kDashDot;
        case PS_DASHDOTDOT: return kDashDotDot;
        default: return {};
    }
}

void Stroke(const DeviceContext& dc, std::span<const PointF> points) {
    const PenHandle& pen = dc.Pen();
    // No pen, or a null pen, draws nothing; the pen width is passed on as it stands.
    if (!pen || pen->logPen.Style == PS_NULL) return;
    const auto painter = SpanPainter::Of(dc, pen->logPen.Color);
    if (!painter) return;
    // The gaps of a dashed line are painted only when the context has a background colour.
    const auto gapPainter = dc.Background() ? SpanPainter::Of(dc, *dc.Background()) : std::nullopt;
    StrokePolyline(*painter, points, pen->logPen.Width, DashesOf(pen->logPen.Style),
                   gapPainter ? &*gapPainter : nullptr);
}

// Fills the figures with the brush and outlines each closed one with the pen.
bool DrawFigures(DeviceContext& dc, std::span<const PointF> points, std::span<const int> counts, int fillMode) {
    if (!dc.Bitmap()) return false;
    if (const auto painter = SpanPainter::OfBrush(dc, dc.Brush())) {
        // Pixel centres sit half a pixel off the points that outline them.
        std::vector<PointF> shifted(points.begin(), points.end());
        for (PointF& p : shifted) p = PointF{p.X + 0.5, p.Y + 0.5};
        FillPolygons(*painter, shifted, counts, fillMode);
    }
    size_t start = 0;
    for (const int count : counts) {
        // Counts are cut to the points left, as FillPolygons does, so the fill and the outline
        // cover the same figures.
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), points.size() - start);
        std::vector<PointF> closed(points.begin() + static_cast<ptrdiff_t>(start),
                                   points.begin() + static_cast<ptrdiff_t>(start + n));
        if (n > 1) closed.push_back(closed.front());
        // The outline strokes the unshifted points, each figure closed by repeating its first
        // point; a one-point figure is passed on unclosed.
        Stroke(dc, closed);
        start += n;
    }
    return true;
}

// Angle of the point of the ellipse on the ray through (x, y), counted counter-clockwise as
// seen on the picture.
double EllipseAngle(double cx, double cy, double rx, double ry, double x, double y) {
    // y is negated because rows grow downward, and each axis is scaled by the other radius. For
    // the ellipse point (cx + rx cos t, cy - ry sin t) the answer is t itself, the parameter
    // ArcPoints samples.
    return std::atan2(-(y - cy) * rx, (x - cx) * ry);
}

// The arc's points from its start to its end.
std::vector<PointF> ArcPoints(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    const double cx = (static_cast<double>(left) + right) / 2, cy = (static_cast<double>(top) + bottom) / 2;
    const double rx = std::abs(static_cast<double>(right) - left) / 2, ry = std::abs(static_cast<double>(bottom) - top) / 2;
    const double from = EllipseAngle(cx, cy, rx, ry, xStart, yStart);
    double to = EllipseAngle(cx, cy, rx, ry, xEnd, yEnd);
    // An end at or before the start wraps a full turn, so equal rays give a sweep of 2π, the whole
    // ellipse.
    if (to <= from) to += 2 * std::numbers::pi;
    const double sweep = to - from;
    // About one corner per two pixels of arc on the larger radius, at least 4. A full circle of
    // radius 100 gets 314 corners: 315 points, the last repeating the first.
    const int corners = static_cast<int>(std::clamp(std::max(rx, ry) * sweep / 2, 4.0, kMaxArcCorners));
    std::vector<PointF> points;
    points.reserve(static_cast<size_t>(corners) + 1);
    for (int i = 0; i <= corners; ++i) {
        const double angle = from + sweep * i / corners;
        points.push_back(PointF{cx + rx * std::cos(angle), cy - ry * std::sin(angle)});
    }
    return points;
}

}  // namespace

bool Polyline(DeviceContext& dc, std::span<const TPoint> points) {
    if (!dc.Bitmap()) return false;
    Stroke(dc, PointsF(points));
    return true;
}

bool Polygon(DeviceContext& dc, std::span<const TPoint> points, int fillMode) {
    const int count = static_cast<int>(points.size());
    return DrawFigures(dc, PointsF(points), std::span(&count, 1), fillMode);
}

bool PolyPolygon(DeviceContext& dc, std::span<const TPoint> points, std::span<const int> counts, int fillMode) {
    return DrawFigures(dc, PointsF(points), counts, fillMode);
}

bool Arc(DeviceContext& dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    if (!dc.Bitmap()) return false;
    Stroke(dc, ArcPoints(left, top, right, bottom, xStart, yStart, xEnd, yEnd));
    return true;
}

bool Chord(DeviceContext& dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    const std::vector<PointF> points = ArcPoints(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    const int count = static_cast<int>(points.size());
    return DrawFigures(dc, points, std::span(&count, 1), ALTERNATE);
}

bool Pie(DeviceContext& dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    std::vector<PointF> points = ArcPoints(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    // The centre is the last point; DrawFigures closes the figure back to the arc's start, which
    // draws the two radii.
    points.push_back(PointF{(static_cast<double>(left) + right) / 2, (static_cast<double>(top) + bottom) / 2});
    const int count = static_cast<int>(points.size());
    return DrawFigures(dc, points, std::span(&count, 1), ALTERNATE);
}

}  // namespace vantrel
