// Mouse editing of the vector objects: creation by dragging, hit tests, selection, grips,
// moving and resizing.
#include <algorithm>
#include <cmath>
#include <limits>

#include <QMouseEvent>

#include "imaging/model/ie_utils_geometry.h"
#include "imaging/view/ie_view_cursors.h"
#include "imaging/view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

// The starting distance meaning no hit; every real distance compares below it.
constexpr double kNoDistance = std::numeric_limits<int32_t>::max();

// Corners may be stored in either order, so the box is normalised before any containment or edge
// test.
QRect OrderedBox(const TIEVObjectRecord& record) {
    return QRect(QPoint(record.X1, record.Y1), QPoint(record.X2, record.Y2)).normalized();
}

// These kinds keep their endpoints as drawn, so release never reorders their coordinates.
bool IsSegmentKind(TIEVKind kind) { return kind == ievkLine || kind == ievkRuler || kind == ievkLabelledLine; }

// The drag-created kinds in the order the interactions are looked at.
struct CreateMode {
    TIEVMouseInteractItem Item;
    TIEVKind Kind;
};
// Order matters: at press, the first item here that MouseInteractVect has set decides the kind
// created.
constexpr CreateMode kCreateModes[] = {
    {mivCreateLine, ievkLine},     {mivCreateLabelledLine, ievkLabelledLine}, {mivCreateRuler, ievkRuler},
    {mivCreateBox, ievkBox},       {mivCreateEllipse, ievkEllipse},           {mivCreateBitmap, ievkBitmap},
    {mivCreateText, ievkText},     {mivCreateMemo, ievkMemo},
};

// Samples the ellipse around its centre in about as many steps as the inner circle's
// circumference, an eighth of that for an outline, and never fewer than 2. Filled ellipses measure
// to spokes from the centre to each sample, truncated; outlines measure to chords between
// neighbouring samples. Example: rx = ry = 16 gives int(2π·16) = 100 steps filled, 100 >> 3 = 12
// outlined.
double EllipseDistance(int px, int py, const QRect& box, bool filled) {
    const int rx = box.width() / 2, ry = box.height() / 2;
    const int x = px - (box.left() + rx), y = py - (box.top() + ry);
    int steps = static_cast<int>(2 * std::numbers::pi * std::min(rx, ry));
    if (!filled) steps >>= 3;
    steps = std::max(steps, 2);
    double best = kNoDistance;
    QPoint previous(rx, 0);
    for (int k = 1; k < steps; ++k) {
        const double angle = 2 * std::numbers::pi * k / steps;
        const QPoint point(static_cast<int>(std::cos(angle) * rx), static_cast<int>(std::sin(angle) * ry));
        const double distance = filled ? std::trunc(IEPointSegmentDistance(x, y, 0, 0, point.x(), point.y()))
                                       : IEPointSegmentDistance(x, y, previous.x(), previous.y(), point.x(), point.y());
        best = std::min(best, distance);
        previous = point;
    }
    return best;
}

}  // namespace

double TZozozUdVect::ObjectDistance(const TIEVObjectRecord& record, int x, int y) const {
    const QRect box = OrderedBox(record);
    switch (record.Kind) {
    case ievkLine:
    case ievkLabelledLine: {
        const double distance = IEPointSegmentDistance(x, y, record.X1, record.Y1, record.X2, record.Y2);
        // Pens 2 wide or more subtract half their width, floored at 0: PenWidth 6 at distance 5
        // gives 2, and at distance 2 gives 0.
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
        if (record.Kind == ievkAngle) {
            for (const QPoint& point : record.AnglePoints) {
                // An x of -1000000 ends the used angle points; MoveObject skips the same marker.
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
        // Bitmaps, texts and memos always count as solid, boxes only with a non-clear brush. A
        // point inside a solid box scores 0; otherwise the score is the nearest of the four edges.
        const bool solid = record.Kind != ievkBox || record.BrushStyle != bsClear;
        if (solid && box.contains(x, y)) return 0;
        const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
        return std::min({IEPointSegmentDistance(x, y, l, t, r, t), IEPointSegmentDistance(x, y, r, t, r, b),
                         IEPointSegmentDistance(x, y, l, b, r, b), IEPointSegmentDistance(x, y, l, t, l, b)});
    }
    default:
        // Kinds without a hit test return -1, which FindObjectAt never picks.
        return -1;
    }
}

int TZozozUdVect::FindObjectAt(int x, int y, bool onlySelectable, double& distance) const {
    // The visible area in bitmap units: an ExtentX of 800 at ZoomX 200 spans 800 * 100 / 200 =
    // 400, and at least 1 each way.
    const QRect visible(ScreenToBitmapX(OffsetX()), ScreenToBitmapY(OffsetY()), std::max(1, static_cast<int>(ExtentX() * 100 / ZoomX())),
                        std::max(1, static_cast<int>(ExtentY() * 100 / ZoomY())));
    distance = kNoDistance;
    int found = kIEVAllObjects;
    // Walks from the top of the z-order down and skips objects outside the visible area. The best
    // is replaced only on a strictly smaller distance, so on a tie the topmost wins.
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const TIEVObjectRecord& record = records_[static_cast<size_t>(*it)];
        if (onlySelectable && !record.Selectable()) continue;
        if (!OrderedBox(record).adjusted(0, 0, 1, 1).intersects(visible)) continue;
        const double candidate = ObjectDistance(record, x, y);
        if (candidate >= 0 && candidate < distance) {
            distance = candidate;
            found = *it;
        }
    }
    // MaxHitDistance is scaled by 100 / ZoomX into bitmap units, so 4 at ZoomX 50 allows 8; a
    // negative value sets no limit.
    if (MaxHitDistance >= 0 && distance > MaxHitDistance * 100 / ZoomX()) return kIEVAllObjects;
    return found;
}

int TZozozUdVect::FindGripAt(int x, int y, int& grip) const {
    grip = 0;
    // An 8 x 8 square: from centre - 4 up to centre + 3 on each axis.
    auto onGrip = [&](QPoint centre) {
        return x >= centre.x() - 4 && x < centre.x() + 4 && y >= centre.y() - 4 && y < centre.y() + 4;
    };
    for (size_t i = 0; i < selected_.size(); ++i) {
        const int hobj = selected_[i];
        if (!IsObject(hobj)) continue;
        const TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
        const std::vector<QPoint> grips = ObjectGripPoints(hobj);
        static constexpr int kGripNumbers[] = {1, 2, 4, 5, 6, 7, 8, 9};
        // The first two grips are tested before the body, which counts when the point lies within
        // 1 bitmap unit of the object. Grips from the third on are tested after it and override a
        // body hit; kGripNumbers skips 3, the body's number.
        for (size_t g = 0; g < grips.size() && g < 2; ++g) {
            if (onGrip(grips[g])) grip = kGripNumbers[g];
        }
        if (grip == 0 && ObjectDistance(record, ScreenToBitmapX(x), ScreenToBitmapY(y)) < 1) grip = 3;
        for (size_t g = 2; g < grips.size(); ++g) {
            if (onGrip(grips[g])) grip = kGripNumbers[g];
        }
        // Angle objects and objects without ievfResizable can only be moved, so any hit on them
        // becomes grip 3.
        if (grip != 0 && (record.Kind == ievkAngle || !(record.Flags & ievfResizable))) grip = 3;
        // Returns the position in selected_, not the handle; the first selected object with a hit
        // wins.
        if (grip != 0) return static_cast<int>(i);
    }
    return kIEVNoObject;
}

void TZozozUdVect::SelectAtPoint(bool shift, int x, int y, bool atPress) {
    double distance = 0;
    const int hobj = FindObjectAt(ScreenToBitmapX(x), ScreenToBitmapY(y), true, distance);
    if (hobj < 0) {
        if (!shift) DeselectAllObjects();
        return;
    }
    const bool selected = IsObjectSelected(hobj);
    // Under SelectOnMouseDown, a press on an already selected object leaves the selection alone
    // and sets selectedAtPress_, so a drag from it moves every selected object and the release
    // decides the selection.
    selectedAtPress_ = selected && SelectOnMouseDown && atPress;
    if (selectedAtPress_) return;
    if (!selected) {
        if (!shift) DeselectAllObjects();
        AddSelectedObject(hobj);
    } else if (shift) {
        // Shift on a selected object removes it; a plain click on one makes it the only selection.
        DeselectObject(hobj);
    } else {
        DeselectAllObjects();
        AddSelectedObject(hobj);
    }
    Update();
}

void TZozozUdVect::MoveObject(int hobj, int dx, int dy) {
    TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    record.X1 += dx;
    record.X2 += dx;
    record.Y1 += dy;
    record.Y2 += dy;
    if (record.Kind != ievkAngle) return;
    for (QPoint& point : record.AnglePoints) {
        if (point.x() != -1000000) point += QPoint(dx, dy);
    }
}

void TZozozUdVect::ResizeObject(int hobj, int dx, int dy, int grip) {
    TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    // Grip numbers choose edges: 1 left and top, 2 right and bottom, 4 right and top, 5 left and
    // bottom, 6 left, 7 right, 8 top, 9 bottom.
    const bool left = grip == 1 || grip == 5 || grip == 6, right = grip == 2 || grip == 4 || grip == 7;
    const bool top = grip == 1 || grip == 4 || grip == 8, bottom = grip == 2 || grip == 5 || grip == 9;
    if (left) record.X1 += dx;
    if (right) record.X2 += dx;
    if (top) record.Y1 += dy;
    if (bottom) record.Y2 += dy;
}

int TZozozUdVect::CursorForGrip(int grip) {
    switch (grip) {
    case 1:
    case 2: return crGripTopLeft;
    case 3: return crMove;
    case 4:
    case 5: return crGripTopRight;
    case 6:
    case 7: return crGripHorizontal;
    case 8:
    case 9: return crGripVertical;
    default: return 0;
    }
}

void TZozozUdVect::SetMouseInteractVect(TIEVMouseInteractItems value) {
    MouseInteractVect = value;
    // Drops any creation or grip drag in progress so the new mode starts without one.
    creating_ = ievkNone;
    grip_ = 0;
}

// ---- Handlers

template <typename Action>
void TZozozUdVect::Guarded(Action action) {
    // An exception while handling an event drops the creation and grip state instead of escaping
    // the handler; the selection and the press snapshot stay as they are.
    try {
        action();
    } catch (const std::exception&) {
        creating_ = ievkNone;
        grip_ = 0;
    }
}

void TZozozUdVect::mousePressEvent(QMouseEvent* event) {
    TZozozUdView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    Guarded([&] {
        const QPoint point = event->position().toPoint();
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        pressPoint_ = lastPoint_ = point;
        dragOffset_ = QPoint(0, 0);
        changedSincePress_ = false;
        // The state at press is kept, and release pushes it to undo only when changedSincePress_
        // was set.
        if (ObjAutoUndo) pressSnapshot_ = TakeSnapshot();
        moved_ = false;
        creating_ = ievkNone;
        grip_ = 0;
        for (const CreateMode& mode : kCreateModes) {
            if (MouseInteractVect & mode.Item) {
                creating_ = mode.Kind;
                return;
            }
        }
        if (!(MouseInteractVect & mivSelectObjects)) return;
        FindGripAt(point.x(), point.y(), grip_);
        // A press on no grip, or on an object body, selects first; the grip is then looked up
        // again because the clicked object may only now be selected.
        if ((grip_ == 0 || grip_ == 3) && SelectOnMouseDown) {
            SelectAtPoint(shift, point.x(), point.y(), true);
            FindGripAt(point.x(), point.y(), grip_);
        }
    });
}

void TZozozUdVect::mouseMoveEvent(QMouseEvent* event) {
    TZozozUdView::mouseMoveEvent(event);
    Guarded([&] {
        QPoint point = event->position().toPoint();
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        // Without the left button, only the cursor follows the grip under the pointer.
        if (!(event->buttons() & Qt::LeftButton)) {
            if (MouseInteractVect & mivSelectObjects) {
                int grip = 0;
                FindGripAt(point.x(), point.y(), grip);
                const int cursor = CursorForGrip(grip);
                if (cursor != 0) SetTempCursor(cursor);
                else RestoreCursor();
            }
            return;
        }
        if (point != pressPoint_) moved_ = true;
        if (creating_ != ievkNone) {
            if (ctrl) {
                int x = point.x(), y = point.y();
                IEConstrainToAxisOrDiagonal(pressPoint_.x(), pressPoint_.y(), x, y);
                point = QPoint(x, y);
            }
            lastPoint_ = point;
            return;
        }
        if (grip_ == 0) return;
        // The total offset since press is converted to bitmap units and only the part not yet
        // applied is used, so truncation does not build up. At ZoomX 200, 3 screen pixels give a
        // total of 1, and 4 pixels a total of 2, a step of 1.
        const QPoint total(static_cast<int>((point.x() - pressPoint_.x()) * 100 / ZoomX()),
                           static_cast<int>((point.y() - pressPoint_.y()) * 100 / ZoomY()));
        const QPoint step = total - dragOffset_;
        dragOffset_ = total;
        for (const int hobj : selected_) {
            if (!IsObject(hobj)) continue;
            if (grip_ == 3) {
                // Moving respects ievfMovable. Resizing has no flag test here because FindGripAt
                // already turns grips on non-resizable objects into 3.
                if (records_[static_cast<size_t>(hobj)].Flags & ievfMovable) MoveObject(hobj, step.x(), step.y());
            } else {
                ResizeObject(hobj, step.x(), step.y(), grip_);
            }
        }
        lastPoint_ = point;
        Update();
    });
}

void TZozozUdVect::mouseReleaseEvent(QMouseEvent* event) {
    TZozozUdView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    Guarded([&] {
        const QPoint point = event->position().toPoint();
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        // A pointer that left the press point and came back still counts as moved.
        const bool movedAway = point != pressPoint_ || moved_;
        if (creating_ != ievkNone && point != pressPoint_) {
            int x = point.x(), y = point.y();
            if (event->modifiers() & Qt::ControlModifier) IEConstrainToAxisOrDiagonal(pressPoint_.x(), pressPoint_.y(), x, y);
            lastPoint_ = QPoint(x, y);
        }
        if (creating_ != ievkNone) {
            // A click without movement creates an object only when mivNoClickCreate is not set.
            if (movedAway || !(MouseInteractVect & mivNoClickCreate)) CreateFromDrag(movedAway);
        } else if (grip_ != 0 && (movedAway || grip_ != 3)) {
            for (const int hobj : selected_) {
                if (!IsObject(hobj)) continue;
                TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
                if (IsSegmentKind(record.Kind) || record.Kind == ievkPolyline) continue;
                // After a move or resize, boxes are normalised so that X1 <= X2 and Y1 <= Y2;
                // segments and polylines keep their point order.
                if (record.X1 > record.X2) std::swap(record.X1, record.X2);
                if (record.Y1 > record.Y2) std::swap(record.Y1, record.Y2);
            }
            DoVectorialChanged();
        } else if ((MouseInteractVect & mivSelectObjects) && !movedAway && (!SelectOnMouseDown || selectedAtPress_)) {
            // Click selection happens here when it was not done at press, or when the press
            // deferred it through selectedAtPress_.
            SelectAtPoint(shift, point.x(), point.y(), false);
        }
        creating_ = ievkNone;
        grip_ = 0;
        selectedAtPress_ = false;
        // Undo gets the press snapshot only when something changed during the gesture.
        if (changedSincePress_ && pressSnapshot_) PushUndo(std::move(pressSnapshot_));
        pressSnapshot_.reset();
        Update();
    });
}

void TZozozUdVect::CreateFromDrag(bool dragged) {
    const QPoint press(ScreenToBitmapX(pressPoint_.x()), ScreenToBitmapY(pressPoint_.y()));
    if (dragged) {
        template_.X1 = press.x();
        template_.Y1 = press.y();
        template_.X2 = ScreenToBitmapX(lastPoint_.x());
        template_.Y2 = ScreenToBitmapY(lastPoint_.y());
    } else {
        // A click keeps the template's last size and moves it to the press point: a template from
        // 10,10 to 60,40 clicked at bitmap 100,200 becomes 100,200 to 150,230.
        const int width = template_.X2 - template_.X1, height = template_.Y2 - template_.Y1;
        template_.X1 = press.x();
        template_.Y1 = press.y();
        template_.X2 = press.x() + width;
        template_.Y2 = press.y() + height;
    }
    SetObjectKind(kIEVTemplate, creating_);
    const int hobj = AddObjectCopy(template_);
    // The new object becomes the only selected one; OnNewObject runs before it joins the
    // selection.
    DeselectAllObjects();
    if (OnNewObject) OnNewObject(*this, hobj);
    AddSelectedObject(hobj);
    DoVectorialChanged();
}

}  // namespace vantrel
