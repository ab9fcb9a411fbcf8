/*
 * Edits a list of outline points in which separator points split one polygon from the next, and
 * keeps a bounding box in step with the real points. Add grows the box as points arrive, while
 * AddSeparator leaves it alone. RemoveLastPolygon trims the list and then rebuilds the box through
 * SyncBox, which clears everything and adds each point again in order. Translate moves points and
 * box together and clamps both into the picture.
 */
#include "imaging_view/ie_selection_polygon.h"

#include <algorithm>

#include "imaging/model/ie_mask.h"

namespace vantrel {

bool TIESelectionPolygon::IsSeparator(const TPoint& point) {
    return point.X == kPolygonSeparator && point.Y == kPolygonSeparator;
}

// Points.size() after the push picks the case. With one point the box is empty at that point. The
// second point replaces the box with the span of both: (5,2) then (1,7) gives X 1..5 and Y 2..7.
// Later points only widen the box.
void TIESelectionPolygon::Add(int x, int y) {
    Points.push_back(TPoint{x, y});
    if (Points.size() == 2) {
        BoxX1 = std::min(Points[0].X, x);
        BoxY1 = std::min(Points[0].Y, y);
        BoxX2 = std::max(Points[0].X, x);
        BoxY2 = std::max(Points[0].Y, y);
    } else if (Points.size() > 2) {
        BoxX1 = std::min(BoxX1, x);
        BoxY1 = std::min(BoxY1, y);
        BoxX2 = std::max(BoxX2, x);
        BoxY2 = std::max(BoxY2, y);
    } else {
        BoxX1 = BoxX2 = x;
        BoxY1 = BoxY2 = y;
    }
}

void TIESelectionPolygon::AddSeparator() { Points.push_back(TPoint{kPolygonSeparator, kPolygonSeparator}); }

void TIESelectionPolygon::Clear() {
    Points.clear();
    BoxX1 = BoxY1 = BoxX2 = BoxY2 = 0;
}

// Either winding is accepted: edge 0-1 horizontal, then vertical, horizontal, vertical; or the
// same pattern starting vertical. Each edge is tested by equal coordinates.
bool TIESelectionPolygon::IsSingleRectangle() const {
    if (Points.size() != 4) return false;
    const auto horizontal = [this](size_t a, size_t b) { return Points[a].Y == Points[b].Y; };
    const auto vertical = [this](size_t a, size_t b) { return Points[a].X == Points[b].X; };
    return (horizontal(0, 1) && vertical(1, 2) && horizontal(2, 3) && vertical(3, 0)) ||
           (vertical(0, 1) && horizontal(1, 2) && vertical(2, 3) && horizontal(3, 0));
}

// Pops points until a separator is on top, then pops that separator too. With no separator in the
// list, the whole list empties.
void TIESelectionPolygon::RemoveLastPolygon() {
    while (!Points.empty() && !IsSeparator(Points.back())) Points.pop_back();
    if (!Points.empty()) Points.pop_back();
    SyncBox();
}

// Swaps the points out and clears, then adds them back so that Add recomputes the box. Separators
// go back in directly, keeping their places.
void TIESelectionPolygon::SyncBox() {
    std::vector<TPoint> points;
    points.swap(Points);
    Clear();
    for (const TPoint& point : points) {
        if (IsSeparator(point)) {
            Points.push_back(point);
        } else {
            Add(point.X, point.Y);
        }
    }
}

// Clamping is monotonic, so clamping the box corners gives the same box as recomputing it from the
// clamped points when the box was in step before.
void TIESelectionPolygon::Translate(int dx, int dy, int width, int height) {
    for (TPoint& point : Points) {
        if (IsSeparator(point)) continue;
        point.X = std::clamp(point.X + dx, 0, width);
        point.Y = std::clamp(point.Y + dy, 0, height);
    }
    BoxX1 = std::clamp(BoxX1 + dx, 0, width);
    BoxX2 = std::clamp(BoxX2 + dx, 0, width);
    BoxY1 = std::clamp(BoxY1 + dy, 0, height);
    BoxY2 = std::clamp(BoxY2 + dy, 0, height);
}

}  // namespace vantrel
