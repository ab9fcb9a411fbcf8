// Polylines and angles created by clicks, and the editing of a selected polyline's points:
// dragging a point, Ctrl + click removing one, a click on a segment inserting one.
#include <cmath>
#include <cstdlib>

#include <QPainter>

#include "imaging/model/ie_utils_geometry.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

// Marks an angle point that has not been placed yet. SetEmptyBox also uses it, negated for left
// and top, to build an inverted box.
constexpr int kUnset = -1000000;
// The test is <= on each axis, so a point is held from a 7 by 7 pixel square centred on it.
constexpr int kPointReach = 3;         // client pixels around a point that hold it
// Compared with a strict < against IEPointSegmentDistance, so a distance of exactly 1.5 misses.
constexpr double kSegmentReach = 1.5;  // client pixels from a segment that hit it
// Each point marker is drawn as a circle in a 6 by 6 square centred on the point.
constexpr int kPointRadius = 3;
// Cursor set in HoverPolylineEdit when Ctrl is held over a point.
constexpr int kCursorRemovePoint = 1792;

// A box that any first point widens into the point's own box.
void SetEmptyBox(TIEVObjectRecord& record) {
    // Left and top get +1000000 and right and bottom get -1000000, so the box stays inverted until
    // points are added.
    record.X1 = record.Y1 = -kUnset;
    record.X2 = record.Y2 = kUnset;
}

// Without ctrl the point comes back unchanged. With ctrl, x and y are adjusted in place by
// IEConstrainToAxisOrDiagonal against the anchor.
QPoint Constrained(QPoint point, QPoint anchor, bool ctrl) {
    int x = point.x(), y = point.y();
    if (ctrl) IEConstrainToAxisOrDiagonal(anchor.x(), anchor.y(), x, y);
    return {x, y};
}

// Bitmap steps turned into polyline units (the points may be stretched over the box).
int ToPolylineUnits(double step, double scale) { return SaturatedRound(scale != 0 ? step / scale : step); }

}  // namespace

// Ends click creation but keeps the object already added to records_. Both handles go back to -1,
// so any later use of them fails IsObject.
void TZozozUdVect::EndClickCreation() {
    creating_ = ievkNone;
    polylineHandle_ = angleHandle_ = -1;
    angleFeedback_.reset();
    feedback_ = FeedbackShape::None;
    hintShown_ = false;
    HideMeasureHint();
}

// An angle takes three presses. The first press adds a template copy holding only the first arm
// end. The second press places the vertex. The third places the other arm end, sets the box and
// selects the angle. Clicks are converted to bitmap coordinates before the Ctrl constraint is
// applied.
void TZozozUdVect::PressCreateAngle(QPoint point, bool ctrl) {
    const QPoint click = BitmapPoint(point);
    // A new angle is also started when the stored handle no longer names an object.
    if (creating_ != ievkAngle || !IsObject(angleHandle_)) {
        creating_ = ievkAngle;
        TIEVObjectRecord angle = template_;
        angle.Kind = ievkAngle;
        angle.AnglePoints = {click, QPoint(kUnset, kUnset), QPoint(kUnset, kUnset)};
        angleHandle_ = AddObjectCopy(angle);
        SetEmptyBox(records_[static_cast<size_t>(angleHandle_)]);
        angleFeedback_.reset();
        DeselectAllObjects();
        DoVectorialChanged();
        Update();
        return;
    }
    TIEVObjectRecord& angle = records_[static_cast<size_t>(angleHandle_)];
    auto& points = angle.AnglePoints;
    // An x of kUnset on the vertex means only the first press has happened.
    if (points[1].x() == kUnset) {
        points[1] = Constrained(click, points[0], ctrl);
        Update();
        return;
    }
    points[2] = Constrained(click, points[1], ctrl);
    const QPoint vertex = points[1];
    // The box is centred on the vertex, measured to the larger coordinate of the two arm ends.
    // Example: ends (10,50) and (60,40) with vertex (30,20) give half sizes 30 and 30, so the box
    // is X 0..60, Y -10..50.
    const int halfWidth = std::abs(vertex.x() - std::max(points[0].x(), points[2].x()));
    const int halfHeight = std::abs(vertex.y() - std::max(points[0].y(), points[2].y()));
    angle.X1 = vertex.x() - halfWidth;
    angle.X2 = vertex.x() + halfWidth;
    angle.Y1 = vertex.y() - halfHeight;
    angle.Y2 = vertex.y() + halfHeight;
    // The angle is selected before EndClickCreation, which resets angleHandle_ to -1.
    AddSelectedObject(angleHandle_);
    EndClickCreation();
    Update();
}

// While a polyline is being created, each press adds a point. A double click also adds its point
// and then finishes the polyline, unless DblClickKeepsPolyline is set.
void TZozozUdVect::PressCreatePolyline(QPoint point, bool ctrl, bool doubleClick) {
    if (creating_ == ievkPolyline && IsObject(polylineHandle_)) {
        AddPolylineClick(point, ctrl);
        if (doubleClick && !DblClickKeepsPolyline) {
            AddSelectedObject(polylineHandle_);
            EndClickCreation();
        }
        Update();
        return;
    }
    creating_ = ievkPolyline;
    TIEVObjectRecord polyline = template_;
    polyline.Kind = ievkPolyline;
    polyline.PolyPoints.clear();
    polylineHandle_ = AddObjectCopy(polyline);
    SetEmptyBox(records_[static_cast<size_t>(polylineHandle_)]);
    // Seeding the last click with the press itself makes the first point its own constraint
    // anchor.
    lastPolylineClick_ = point;
    AddPolylineClick(point, false);
    DeselectAllObjects();
    DoVectorialChanged();
    Update();
}

// The Ctrl constraint is applied in client pixels against the previous constrained click, and only
// then converted to bitmap coordinates.
void TZozozUdVect::AddPolylineClick(QPoint point, bool ctrl) {
    point = Constrained(point, lastPolylineClick_, ctrl);
    lastPolylineClick_ = point;
    const QPoint at = BitmapPoint(point);
    AddPolylinePoint(polylineHandle_, at.x(), at.y());
}

// Returns the handle only when exactly one object is selected and it is a polyline, and -1
// otherwise. Every point-editing method depends on this.
int TZozozUdVect::OnlySelectedPolyline() const {
    if (selected_.size() != 1 || !IsObject(selected_.front())) return -1;
    return records_[static_cast<size_t>(selected_.front())].Kind == ievkPolyline ? selected_.front() : -1;
}

std::vector<QPoint> TZozozUdVect::PolylineScreenPoints(const TIEVObjectRecord& record) const {
    std::vector<QPoint> points = PolylineBitmapPoints(record);
    for (QPoint& point : points) point = QPoint(BitmapToScreenX(point.x()), BitmapToScreenY(point.y()));
    return points;
}

// Returns the first point, in stored order, that is within reach on both axes. Example: a point at
// (100,100) is hit from (103,97) but not from (104,100).
int TZozozUdVect::FindPolylinePointAt(int x, int y) const {
    const int hobj = OnlySelectedPolyline();
    if (hobj < 0) return -1;
    const std::vector<QPoint> points = PolylineScreenPoints(records_[static_cast<size_t>(hobj)]);
    for (size_t i = 0; i < points.size(); ++i) {
        if (std::abs(points[i].x() - x) <= kPointReach && std::abs(points[i].y() - y) <= kPointReach) return static_cast<int>(i);
    }
    return -1;
}

// Returns i for the segment from point i to point i+1. For a closed polyline, the closing segment
// from the last point to the first returns size()-1.
int TZozozUdVect::FindPolylineSegmentAt(int x, int y) const {
    const int hobj = OnlySelectedPolyline();
    if (hobj < 0) return -1;
    const TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    const std::vector<QPoint> points = PolylineScreenPoints(record);
    auto near = [&](QPoint a, QPoint b) { return IEPointSegmentDistance(x, y, a.x(), a.y(), b.x(), b.y()) < kSegmentReach; };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (near(points[i], points[i + 1])) return static_cast<int>(i);
    }
    if (record.PolyClosed && points.size() > 1 && near(points.back(), points.front())) return static_cast<int>(points.size()) - 1;
    return -1;
}

// Points are tested before segments, so a press on a point never inserts. The held point's stored
// coordinates are kept as the base for dragging.
bool TZozozUdVect::PressPolylineEdit(QPoint point) {
    polylinePoint_ = FindPolylinePointAt(point.x(), point.y());
    if (polylinePoint_ >= 0) {
        polylinePointStart_ = records_[static_cast<size_t>(OnlySelectedPolyline())].PolyPoints[static_cast<size_t>(polylinePoint_)];
        return true;
    }
    polylineSegment_ = FindPolylineSegmentAt(point.x(), point.y());
    return polylineSegment_ >= 0;
}

void TZozozUdVect::DragPolylinePoint(QPoint point) {
    const int hobj = OnlySelectedPolyline();
    if (hobj < 0) return;
    TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    // Stops when the held index is past the current number of points.
    if (polylinePoint_ >= static_cast<int>(record.PolyPoints.size())) return;
    // DoVectorialChanged is called only while changedSincePress_ is false.
    if (!changedSincePress_) DoVectorialChanged();
    dragging_ = true;
    AutoScroll();
    double sx = 1, sy = 1;
    PolylineScale(record, sx, sy);
    // The whole offset since the press is recomputed on every move, so moves do not add up
    // rounding errors. Example: at zoom 200, 15 client pixels give 7.5, truncated to 7, and with
    // sx 0.5 that becomes 14 polyline units.
    const double totalX = (point.x() - pressPoint_.x()) * 100 / ZoomX(), totalY = (point.y() - pressPoint_.y()) * 100 / ZoomY();
    record.PolyPoints[static_cast<size_t>(polylinePoint_)] =
        polylinePointStart_ + QPoint(ToPolylineUnits(std::trunc(totalX), sx), ToPolylineUnits(std::trunc(totalY), sy));
    NormalizePolyline(record);
    Update();
}

void TZozozUdVect::ReleasePolylineEdit(QPoint point, bool ctrl) {
    const int hobj = OnlySelectedPolyline();
    const int heldPoint = polylinePoint_, heldSegment = polylineSegment_;
    // Both indices are cleared before any return, so no held point or segment outlives the
    // release.
    polylinePoint_ = polylineSegment_ = -1;
    if (hobj < 0) return;
    TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    auto& points = record.PolyPoints;
    // Ctrl on a held point removes it only when more than two points exist, so at least two
    // remain.
    if (heldPoint >= 0 && ctrl && points.size() > 2 && heldPoint < static_cast<int>(points.size())) {
        points.erase(points.begin() + heldPoint);
    } else if (heldSegment >= 0 && heldSegment < static_cast<int>(points.size())) {
        double sx = 1, sy = 1;
        PolylineScale(record, sx, sy);
        const QPoint at = BitmapPoint(point);
        // The release position is converted to polyline units relative to the box corner. Example:
        // X1 100, release x 130, sx 2 and PolyMinX 5 give x 20.
        const QPoint inserted(ToPolylineUnits(at.x() - record.X1, sx) + record.PolyMinX, ToPolylineUnits(at.y() - record.Y1, sy) + record.PolyMinY);
        // Inserting after the segment's first point puts the new point between the segment's two
        // ends. For the closing segment it appends after the last point.
        points.insert(points.begin() + heldSegment + 1, inserted);
    } else {
        return;
    }
    NormalizePolyline(record);
    // The change is reported only after a real removal or insertion.
    DoVectorialChanged();
}

// A point is tested before a segment, so the point cursors win where both are in reach. Returns
// false, with no cursor set, when nothing is hit.
bool TZozozUdVect::HoverPolylineEdit(QPoint point, bool ctrl) {
    if (FindPolylinePointAt(point.x(), point.y()) >= 0) {
        SetTempCursor(ctrl ? kCursorRemovePoint : crMove);
    } else if (FindPolylineSegmentAt(point.x(), point.y()) >= 0) {
        SetTempCursor(crSelectCrossAdd);
    } else {
        return false;
    }
    return true;
}

void TZozozUdVect::DrawPolylinePoints(QPainter& painter) {
    const int hobj = OnlySelectedPolyline();
    // Point markers are drawn only in point-editing mode and only for a single selected polyline.
    if (!(MouseInteractVect & mivEditPolylinePoints) || hobj < 0) return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::red);
    for (const QPoint& point : PolylineScreenPoints(records_[static_cast<size_t>(hobj)])) {
        painter.drawEllipse(QRect(point - QPoint(kPointRadius, kPointRadius), QSize(2 * kPointRadius, 2 * kPointRadius)));
    }
}

}  // namespace vantrel
