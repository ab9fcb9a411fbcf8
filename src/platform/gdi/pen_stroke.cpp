#include "platform/gdi/pen_stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

// Corners of the discs that round joins and ends.
constexpr int kDiscCorners = 24;

// Cuts the segment a-b to the box [low, high] on both axes (Liang-Barsky); false when it
// misses the box.
bool ClipSegment(PointF& a, PointF& b, double low, double highX, double highY) {
    double enter = 0, leave = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const std::array<std::pair<double, double>, 4> sides = {
        std::pair{-dx, a.X - low}, {dx, highX - a.X}, {-dy, a.Y - low}, {dy, highY - a.Y}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q < 0) return false;
            continue;
        }
        const double t = q / p;
        if (p < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) return false;
    const PointF start = a;
    a = PointF{start.X + enter * dx, start.Y + enter * dy};
    b = PointF{start.X + leave * dx, start.Y + leave * dy};
    return true;
}

// Where a dashed line is along its pattern: the run and the pixels left in it.
struct DashPhase {
    size_t run = 0;
    int64_t left = 0;
};

// Whether the next pixel is on, moving the phase on by one pixel.
bool NextDashPixel(DashPattern dashes, DashPhase& phase) {
    if (dashes.empty()) return true;
    while (phase.left <= 0) {
        phase.run = (phase.run + 1) % dashes.size();
        phase.left = std::max(dashes[phase.run], 1);
    }
    --phase.left;
    return phase.run % 2 == 0;
}

// Moves the phase on by a number of pixels not drawn.
void AdvanceDash(DashPattern dashes, DashPhase& phase, int64_t pixels) {
    if (dashes.empty()) return;
    int64_t period = 0;
    for (const int run : dashes) period += std::max(run, 1);
    for (int64_t i = 0; i < pixels % period; ++i) NextDashPixel(dashes, phase);
}

// One pixel per step along the longer axis, from a up to but not including b. The dash phase
// runs on over the part clipped away, so that dashes stay in place.
void StepLine(const SpanPainter& painter, PointF a, PointF b, DashPattern dashes, const SpanPainter* gapPainter,
              DashPhase& phase) {
    const PointF start = a, end = b;
    const auto length = [](PointF p, PointF q) { return std::max(std::abs(q.X - p.X), std::abs(q.Y - p.Y)); };
    const int64_t total = std::llround(length(start, end));
    if (!ClipSegment(a, b, -2.0, painter.Width() + 2.0, painter.Rows() + 2.0)) return AdvanceDash(dashes, phase, total);
    const bool clippedEnd = b.X != end.X || b.Y != end.Y;
    AdvanceDash(dashes, phase, std::llround(length(start, a)));
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const int steps = static_cast<int>(std::lround(std::max(std::abs(dx), std::abs(dy))));
    for (int i = 0; i < steps + (clippedEnd ? 1 : 0); ++i) {
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(a.X + t * dx)), y = static_cast<int>(std::lround(a.Y + t * dy));
        if (NextDashPixel(dashes, phase)) {
            painter.Dot(x, y);
        } else if (gapPainter != nullptr) {
            gapPainter->Dot(x, y);
        }
    }
}

void FillDisc(const SpanPainter& painter, PointF centre, double radius) {
    std::array<PointF, kDiscCorners> corners;
    for (int i = 0; i < kDiscCorners; ++i) {
        const double angle = 2 * std::numbers::pi * i / kDiscCorners;
        corners[i] = PointF{centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
    }
    const int count = kDiscCorners;
    FillPolygons(painter, corners, std::span(&count, 1), WINDING);
}

// The band of the segment, the pixel centres of its ends on its axis.
void FillBand(const SpanPainter& painter, PointF a, PointF b, double halfWidth) {
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    if (length == 0) return;
    const double nx = -(b.Y - a.Y) / length * halfWidth, ny = (b.X - a.X) / length * halfWidth;
    const std::array<PointF, 4> corners = {PointF{a.X + nx, a.Y + ny}, PointF{b.X + nx, b.Y + ny},
                                           PointF{b.X - nx, b.Y - ny}, PointF{a.X - nx, a.Y - ny}};
    const int count = 4;
    FillPolygons(painter, corners, std::span(&count, 1), WINDING);
}

bool FarOutside(const SpanPainter& painter, PointF a, PointF b, double margin) {
    return (a.X < -margin && b.X < -margin) || (a.Y < -margin && b.Y < -margin) ||
           (a.X > painter.Width() + margin && b.X > painter.Width() + margin) ||
           (a.Y > painter.Rows() + margin && b.Y > painter.Rows() + margin);
}

}  // namespace

void StrokePolyline(const SpanPainter& painter, std::span<const PointF> points, double width, DashPattern dashes,
                    const SpanPainter* gapPainter) {
    if (width <= 1.5) {
        DashPhase phase{0, dashes.empty() ? 0 : std::max(dashes.front(), 1)};
        for (size_t i = 0; i + 1 < points.size(); ++i) StepLine(painter, points[i], points[i + 1], dashes, gapPainter, phase);
        return;
    }
    const double halfWidth = width / 2;
    const auto centreOf = [](PointF p) { return PointF{p.X + 0.5, p.Y + 0.5}; };
    for (size_t i = 0; i < points.size(); ++i) {
        const PointF a = centreOf(points[i]);
        if (!FarOutside(painter, a, a, halfWidth)) FillDisc(painter, a, halfWidth);
        if (i + 1 == points.size()) break;
        const PointF b = centreOf(points[i + 1]);
        if (!FarOutside(painter, a, b, halfWidth)) FillBand(painter, a, b, halfWidth);
    }
}

}  // namespace vantrel
