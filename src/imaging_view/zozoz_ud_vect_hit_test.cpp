// Hit tests of the vector objects: the distance from a point to an object, the object nearest
// a point and the grip of a selected object under the mouse.
#include <algorithm>
#include <cmath>
#include <limits>

#include "imaging/model/ie_utils_geometry.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

// Start value for the nearest distance, above any real one, so the first candidate always replaces
// it; FindObjectAt still reports it when no object qualifies.
constexpr double kNoDistance = std::numeric_limits<int32_t>::max();

// Samples the ellipse inscribed in box at steps points, in coordinates relative to its centre,
// with rx and ry being half the box, truncated. An outline is measured to the chords between
// consecutive samples. A filled one is measured to the spokes from the centre to each sample, so a
// point inside lies close to some spoke.
double EllipseDistance(int px, int py, const QRect& box, bool filled) {
    const int rx = box.width() / 2, ry = box.height() / 2;
    const int x = px - (box.left() + rx), y = py - (box.top() + ry);
    // For rx = ry = 10 this gives 62 samples when filled and 62 >> 3 = 7 for an outline; the floor
    // of 2 keeps one sample when a radius is 0 or tiny.
    int steps = static_cast<int>(2 * std::numbers::pi * std::min(rx, ry));
    if (!filled) steps >>= 3;
    steps = std::max(steps, 2);
    double best = kNoDistance;
    QPoint previous(rx, 0);
    for (int k = 1; k < steps; ++k) {
        const double angle = 2 * std::numbers::pi * k / steps;
        const QPoint point(static_cast<int>(std::cos(angle) * rx), static_cast<int>(std::sin(angle) * ry));
        // Truncation turns any spoke distance below 1 into 0, which FindGripAt (< 1) and
        // DoubleClickObject (== 0) take as being on the object.
        const double distance = filled ? std::trunc(IEPointSegmentDistance(x, y, 0, 0, point.x(), point.y()))
                                       : IEPointSegmentDistance(x, y, previous.x(), previous.y(), point.x(), point.y());
        best = std::min(best, distance);
        previous = point;
    }
    return best;
}


}  // namespace

// Returns the distance from (x, y) to the object, 0 on a filled area, or -1 for a kind it does not
// measure, which FindObjectAt skips.
double TZozozUdVect::ObjectDistance(const TIEVObjectRecord& record, int x, int y) const {
    const QRect box = OrderedBox(record);
    switch (record.Kind) {
    case ievkLine:
    case ievkLabelledLine: {
        const double distance = IEPointSegmentDistance(x, y, record.X1, record.Y1, record.X2, record.Y2);
        // A pen of 2 or more widens the line by half its width on each side: with PenWidth 6, a
        // point 5 away gives 2 and a point 2 away gives 0.
        if (record.PenWidth < 2) return distance;
        const double half = record.PenWidth / 2.0;
        return half > distance ? 0 : distance - half;
    }
    case ievkRuler:
        return IEPointSegmentDistance(x, y, record.X1, record.Y1, record.X2, record.Y2);
    case ievkEllipse:
        return EllipseDistance(x, y, box, record.BrushStyle != bsClear);
    case ievkArc:
        return EllipseDistance(x, y, box, false);
    case ievkPolyline:
    case ievkAngle: {
        std::vector<TPoint> points;
        // Angle points are read up to the first with x -1000000 and passed with no offset and unit
        // scale.
        if (record.Kind == ievkAngle) {
            for (const QPoint& point : record.AnglePoints) {
                if (point.x() == -1000000) break;
                points.push_back(TPoint{point.x(), point.y()});
            }
            return IEPointPolylineDistance(x, y, points, 0, 0, 0, 0, 1, 1);
        }
        for (const QPoint& point : record.PolyPoints) points.push_back(TPoint{point.x(), point.y()});
        double sx = 1, sy = 1;
        PolylineScale(record, sx, sy);
        return IEPointPolylineDistance(x, y, points, record.PolyMinX, record.PolyMinY, record.X1, record.Y1, sx, sy);
    }
    case ievkBox:
    case ievkBitmap:
    case ievkText:
    case ievkMemo: {
        // Bitmaps, texts and memos always count as solid, and a box only with a brush other than
        // bsClear. Outside a solid object, or anywhere for a hollow box, the result is the
        // distance to the nearest of the four edges.
        const bool solid = record.Kind != ievkBox || record.BrushStyle != bsClear;
        if (solid && box.contains(x, y)) return 0;
        const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
        return std::min({IEPointSegmentDistance(x, y, l, t, r, t), IEPointSegmentDistance(x, y, r, t, r, b),
                         IEPointSegmentDistance(x, y, l, b, r, b), IEPointSegmentDistance(x, y, l, t, l, b)});
    }
    default:
        return -1;
    }
}

// Scans zOrder_ from its end and keeps the smallest distance; on a tie the object scanned first
// keeps the place, as the comparison is strict.
int TZozozUdVect::FindObjectAt(int x, int y, bool onlySelectable, double& distance) const {
    // The visible bitmap area: ExtentX 800 at ZoomX 200 spans 400 bitmap pixels, never less than
    // 1.
    const QRect visible(ScreenToBitmapX(OffsetX()), ScreenToBitmapY(OffsetY()), std::max(1, static_cast<int>(ExtentX() * 100 / ZoomX())),
                        std::max(1, static_cast<int>(ExtentY() * 100 / ZoomY())));
    distance = kNoDistance;
    int found = kIEVAllObjects;
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const TIEVObjectRecord& record = records_[static_cast<size_t>(*it)];
        if (onlySelectable && !record.Selectable()) continue;
        // The box grows by one pixel, so a flat box, such as that of a horizontal line, still
        // intersects.
        if (!OrderedBox(record).adjusted(0, 0, 1, 1).intersects(visible)) continue;
        const double candidate = ObjectDistance(record, x, y);
        if (candidate >= 0 && candidate < distance) {
            distance = candidate;
            found = *it;
        }
    }
    // MaxHitDistance is in screen pixels: at ZoomX 200 a limit of 4 allows 2 bitmap units, and a
    // negative limit accepts any distance.
    if (MaxHitDistance >= 0 && distance > MaxHitDistance * 100 / ZoomX()) return kIEVAllObjects;
    return found;
}

// x and y are screen coordinates. Returns the index within selected_ (not the handle) of the first
// selected object with a grip under the mouse, or kIEVNoObject, with grip set to the number
// kGripNumbers gives that grip's index.
int TZozozUdVect::FindGripAt(int x, int y, int& grip) const {
    grip = 0;
    auto onGrip = [&](QPoint centre) {
        // Each grip catches an 8 x 8 square, from 4 pixels before its centre to 3 after it.
        return x >= centre.x() - 4 && x < centre.x() + 4 && y >= centre.y() - 4 && y < centre.y() + 4;
    };
    for (size_t i = 0; i < selected_.size(); ++i) {
        const int hobj = selected_[i];
        if (!IsObject(hobj)) continue;
        const TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
        const std::vector<QPoint> grips = ObjectGripPoints(hobj);
        static constexpr int kGripNumbers[] = {1, 2, 4, 5, 6, 7, 8, 9};
        for (size_t g = 0; g < grips.size() && g < 2; ++g) {
            if (onGrip(grips[g])) grip = kGripNumbers[g];
        }
        // The move grip 3 applies when the first two grips miss: the mouse is inside the object
        // (unless MoveByCentreGrip) or on its centre. Grips from index 2 on are checked afterwards
        // and override it.
        if (grip == 0) {
            const bool inside = !MoveByCentreGrip && ObjectDistance(record, ScreenToBitmapX(x), ScreenToBitmapY(y)) < 1;
            if (inside || onGrip(ScreenCentre(record))) grip = 3;
        }
        for (size_t g = 2; g < grips.size(); ++g) {
            if (onGrip(grips[g])) grip = kGripNumbers[g];
        }
        // Angles and objects without ievfResizable can only be moved, so any grip hit on them
        // becomes 3.
        if (grip != 0 && (record.Kind == ievkAngle || !(record.Flags & ievfResizable))) grip = 3;
        if (grip != 0) return static_cast<int>(i);
    }
    return kIEVNoObject;
}
}  // namespace vantrel
