// Mouse editing of the vector objects: creation by dragging, selection (by click or rubber
// band), moving and resizing by grips, and the mouse handlers that dispatch every mode.
#include <algorithm>
#include <cmath>

#include <QMouseEvent>

#include "imaging/model/ie_utils_geometry.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/zozoz_ud_vect.h"

namespace vantrel {

namespace {

// The kinds defined by two end points: Ctrl constrains them to an axis or a diagonal, and
// EndGripDrag leaves their corners unordered.
bool IsSegmentKind(TIEVKind kind) { return kind == ievkLine || kind == ievkRuler || kind == ievkLabelledLine; }

// The drag-created kinds in the order the interactions are looked at.
struct CreateMode {
    TIEVMouseInteractItem Item;
    TIEVKind Kind;
};
// PressLeft takes the first entry whose item is set in MouseInteractVect, so an earlier item wins
// over a later one. mivDragLength records the line kind, but CreateFromDrag then makes no object.
constexpr CreateMode kCreateModes[] = {
    {mivCreateLine, ievkLine},     {mivCreateLabelledLine, ievkLabelledLine}, {mivCreateRuler, ievkRuler},
    {mivCreateBox, ievkBox},       {mivCreateEllipse, ievkEllipse},           {mivCreateBitmap, ievkBitmap},
    {mivCreateText, ievkText},     {mivCreateMemo, ievkMemo},                 {mivDragLength, ievkLine},
};

}  // namespace

// x and y are screen coordinates. A click on no selectable object clears the selection unless
// Shift is held. Otherwise an unselected object is added, replacing the selection without Shift;
// Shift removes a selected object, and a plain click on one leaves it as the only selection.
void TZozozUdVect::SelectAtPoint(bool shift, int x, int y, bool atPress) {
    double distance = 0;
    const int hobj = FindObjectAt(ScreenToBitmapX(x), ScreenToBitmapY(y), true, distance);
    if (hobj < 0) {
        if (!shift) DeselectAllObjects();
        return;
    }
    const bool selected = IsObjectSelected(hobj);
    // Pressing on a selected object with SelectOnMouseDown changes nothing yet, so dragging keeps
    // a multiple selection; ReleaseLeft calls this again when selectedAtPress_ is set.
    selectedAtPress_ = selected && SelectOnMouseDown && atPress;
    if (selectedAtPress_) return;
    if (!selected) {
        if (!shift) DeselectAllObjects();
        AddSelectedObject(hobj);
    } else if (shift) {
        DeselectObject(hobj);
    } else {
        DeselectAllObjects();
        AddSelectedObject(hobj);
    }
    Update();
}

// Shifts both corners by (dx, dy) without checking hobj; for angles every point is shifted too,
// except those whose x is -1000000.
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

void TZozozUdVect::ResizeObject(int hobj, int dx, int dy, int grip, bool keepAspect) {
    if (!IsObject(hobj)) return;
    TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
    // Each grip number moves fixed corners: 1 moves X1/Y1, 2 moves X2/Y2, 4 moves X2/Y1, 5 moves
    // X1/Y2, 6 moves X1, 7 moves X2, 8 moves Y1 and 9 moves Y2.
    const bool left = grip == 1 || grip == 5 || grip == 6, right = grip == 2 || grip == 4 || grip == 7;
    const bool top = grip == 1 || grip == 4 || grip == 8, bottom = grip == 2 || grip == 5 || grip == 9;
    if (left) record.X1 += dx;
    if (right) record.X2 += dx;
    if (top) record.Y1 += dy;
    if (bottom) record.Y2 += dy;
    // Keeping the aspect sets the height from the new width and the ratio of DragStartRect, for
    // corner grips only: a start of 100 by 50 and a new width of 120 give a height of 60, so grip
    // 1 sets Y1 = Y2 - 60.
    if (!keepAspect) return;
    const double width = record.X2 - record.X1;
    const double startWidth = record.DragStartRect.right() - record.DragStartRect.left();
    const double startHeight = record.DragStartRect.bottom() - record.DragStartRect.top();
    // A zero new width, start width or start height would give a zero or infinite ratio, so the
    // aspect is then left alone.
    if (width * startHeight == 0 || startWidth == 0) return;
    const double height = width * startHeight / startWidth;
    if (grip == 1 || grip == 4) record.Y1 = SaturatedRound(record.Y2 - height);
    if (grip == 2 || grip == 5) record.Y2 = SaturatedRound(record.Y1 + height);
}

QRect TZozozUdVect::SelectionBoundingRect() const {
    // Stays empty when no valid object is selected, since united ignores an empty rectangle.
    QRect bounds;
    for (const int hobj : selected_) {
        if (IsObject(hobj)) bounds = bounds.united(OrderedBox(records_[static_cast<size_t>(hobj)]));
    }
    return bounds;
}

// 0 means no grip, for which Hover restores the normal cursor.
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
    ResetInteraction();
}

void TZozozUdVect::SetMouseInteract(TIEMouseInteract value) {
    TZozozUdView::SetMouseInteract(value);
    // Any non-zero base interaction keeps only the measure and no-click-create vector flags.
    if (value != 0) {
        MouseInteractVect = static_cast<TIEVMouseInteractItems>(MouseInteractVect & (mivMeasureArea | mivMeasureLength | mivNoClickCreate));
    }
    ResetInteraction();
}

// ---- Handlers

template <typename Action>
void TZozozUdVect::Guarded(Action action) {
    try {
        action();
    } catch (const std::exception&) {
        EndClickCreation();
        grip_ = 0;
    }
}

void TZozozUdVect::mousePressEvent(QMouseEvent* event) {
    TZozozUdView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    Guarded([&] { PressLeft(event->position().toPoint(), event->modifiers(), false); });
}

void TZozozUdVect::mouseDoubleClickEvent(QMouseEvent* event) {
    TZozozUdView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    Guarded([&] { PressLeft(event->position().toPoint(), event->modifiers(), true); });
}

// Resizes of the viewport (scroll bars coming and going) also arrive here; only a new size of
// the view itself ends the interaction.
void TZozozUdVect::resizeEvent(QResizeEvent* event) {
    if (event->size() == size()) ResetInteraction();
    TZozozUdView::resizeEvent(event);
}

// Resets the state of a press and takes the undo snapshot that release keeps. creating_ survives
// only for polylines and angles, which span several clicks. A drag-create mode only records its
// kind here, and the object is made on release.
void TZozozUdVect::PressLeft(QPoint point, Qt::KeyboardModifiers modifiers, bool doubleClick) {
    doubleClick_ = doubleClick;
    if (IsEditingText()) EndTextEdit(true);
    polylinePoint_ = polylineSegment_ = -1;
    changedSincePress_ = false;
    if (ObjAutoUndo) pressSnapshot_ = TakeSnapshot();
    pressPoint_ = lastPoint_ = rawPoint_ = point;
    dragOffset_ = QPoint(0, 0);
    moved_ = false;
    grip_ = 0;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (creating_ != ievkPolyline && creating_ != ievkAngle) creating_ = ievkNone;
    for (const CreateMode& mode : kCreateModes) {
        if (MouseInteractVect & mode.Item) {
            creating_ = mode.Kind;
            return;
        }
    }
    if (MouseInteractVect & mivCreateAngle) {
        if (!doubleClick) PressCreateAngle(point, ctrl);
    } else if (MouseInteractVect & mivCreatePolyline) {
        PressCreatePolyline(point, ctrl, doubleClick);
    } else {
        // A press on a point or segment of the selected polyline edits it; any other selects.
        const bool editing = (MouseInteractVect & mivEditPolylinePoints) && PressPolylineEdit(point);
        if (!editing && (MouseInteractVect & mivSelectObjects)) PressSelect(point, modifiers & Qt::ShiftModifier, doubleClick);
    }
}

// After a double click, only DoubleClickObject runs. When no grip, or only the move grip, is hit
// and SelectOnMouseDown is set, the selection may change, so the grip is looked up again. Each
// selected object's box is saved for aspect-keeping resizes.
void TZozozUdVect::PressSelect(QPoint point, bool shift, bool doubleClick) {
    if (doubleClick) {
        DoubleClickObject(point);
        return;
    }
    FindGripAt(point.x(), point.y(), grip_);
    if ((grip_ == 0 || grip_ == 3) && SelectOnMouseDown) {
        SelectAtPoint(shift, point.x(), point.y(), true);
        FindGripAt(point.x(), point.y(), grip_);
    }
    if (grip_ == 0) return;
    for (const int hobj : selected_) {
        if (IsObject(hobj)) records_[static_cast<size_t>(hobj)].DragStartRect = OrderedBox(records_[static_cast<size_t>(hobj)]);
    }
}

void TZozozUdVect::DoubleClickObject(QPoint point) {
    double distance = 0;
    const QPoint at = BitmapPoint(point);
    const int hobj = FindObjectAt(at.x(), at.y(), true, distance);
    if (hobj < 0) return;
    if (OnObjectDblClick) OnObjectDblClick(*this, hobj);
    const TIEVKind kind = records_[static_cast<size_t>(hobj)].Kind;
    // Text editing starts only at distance 0, that is inside the text or memo box, although
    // OnObjectDblClick fires for any kind.
    if ((kind != ievkText && kind != ievkMemo) || distance != 0) return;
    selected_.clear();
    AddSelectedObject(hobj);
    StartTextEdit(hobj);
    Update();
}

void TZozozUdVect::mouseMoveEvent(QMouseEvent* event) {
    TZozozUdView::mouseMoveEvent(event);
    Guarded([&] {
        // The first move after a double click is ignored.
        if (doubleClick_) {
            doubleClick_ = false;
            return;
        }
        HideMeasureHint();
        rawPoint_ = event->position().toPoint();
        // Clamped into the visible area: with OffsetX 10 and ExtentX 500, x stays within 10..509.
        // rawPoint_ keeps the unclamped position for polylines and the measure hint.
        const QPoint point(std::clamp(rawPoint_.x(), OffsetX(), OffsetX() + std::max(ExtentX(), 1) - 1),
                           std::clamp(rawPoint_.y(), OffsetY(), OffsetY() + std::max(ExtentY(), 1) - 1));
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        if (!(event->buttons() & Qt::LeftButton)) {
            Hover(point, modifiers & Qt::ControlModifier);
        } else {
            if (point != pressPoint_) moved_ = true;
            if (creating_ == ievkPolyline) {
                // While the button is held, each move adds a point to the polyline, drawing it
                // freehand.
                AddPolylinePoint(polylineHandle_, ScreenToBitmapX(rawPoint_.x()), ScreenToBitmapY(rawPoint_.y()));
                lastPolylineClick_ = rawPoint_;
                Update();
            } else if (creating_ == ievkAngle) {
                angleFeedback_ = BitmapPoint(point);
                Update();
            } else if (creating_ != ievkNone) {
                DragCreate(point, modifiers & Qt::ControlModifier);
            } else if (grip_ != 0) {
                DragGrip(point, modifiers);
            } else if (polylinePoint_ >= 0) {
                DragPolylinePoint(point);
            } else if ((MouseInteractVect & mivSelectObjects) && RubberBandSelection && polylineSegment_ < 0) {
                DragRubberBand(point, modifiers & Qt::ShiftModifier);
            }
        }
        DrawMeasureHint(rawPoint_.x(), rawPoint_.y());
    });
}

// When the view scrolls, the stored screen points move back by the same amount to stay over the
// same bitmap spot: a scroll of 20 to the right lowers pressPoint_.x() by 20.
void TZozozUdVect::AutoScroll() {
    const int oldX = ViewX(), oldY = ViewY();
    if (!ScrollTowardMouse()) return;
    const QPoint shift(ViewX() - oldX, ViewY() - oldY);
    pressPoint_ -= shift;
    lastPoint_ -= shift;
    lastPolylineClick_ -= shift;
    feedbackFrom_ -= shift;
}

void TZozozUdVect::DragCreate(QPoint point, bool ctrl) {
    dragging_ = true;
    // A template that cannot be resized is only placed: the press point follows the mouse, and no
    // feedback is drawn.
    if (!(template_.Flags & ievfResizable)) {
        pressPoint_ = point;
        return;
    }
    if (MouseInteractVect & mivDragLength) {
        // Measuring uses the unclamped point, so a length can reach beyond the visible area.
        point = rawPoint_;
        hintShown_ = true;
    }
    AutoScroll();
    const bool segment = IsSegmentKind(creating_);
    if (ctrl && segment) {
        int x = point.x(), y = point.y();
        IEConstrainToAxisOrDiagonal(pressPoint_.x(), pressPoint_.y(), x, y);
        point = QPoint(x, y);
    }
    lastPoint_ = point;
    feedback_ = creating_ == ievkRuler     ? FeedbackShape::Ruler
                : segment                  ? FeedbackShape::Line
                : creating_ == ievkEllipse ? FeedbackShape::Ellipse
                                           : FeedbackShape::Box;
    feedbackFrom_ = pressPoint_;
    feedbackTo_ = point;
    Update();
}

void TZozozUdVect::DragGrip(QPoint point, Qt::KeyboardModifiers modifiers) {
    if (!changedSincePress_) DoVectorialChanged();
    dragging_ = true;
    AutoScroll();
    // The total offset since the press is converted to bitmap units, and only its change is
    // applied, so truncation never accumulates: at ZoomX 200, moves of 3 and 3 pixels give totals
    // of 1 and 3 and steps of 1 and 2.
    const QPoint total(static_cast<int>((point.x() - pressPoint_.x()) * 100 / ZoomX()),
                       static_cast<int>((point.y() - pressPoint_.y()) * 100 / ZoomY()));
    const QPoint step = total - dragOffset_;
    dragOffset_ = total;
    const QRect picture(0, 0, IEBitmap ? IEBitmap->GetWidth() : 0, IEBitmap ? IEBitmap->GetHeight() : 0);
    // A move is allowed only if the whole selection, shifted by this step, stays inside the
    // bitmap, unless ObjectsLeaveImage; the check comes before OnObjectMoveResize may alter dx and
    // dy.
    const bool mayMove = ObjectsLeaveImage || picture.contains(SelectionBoundingRect().translated(step));
    for (const int hobj : selected_) {
        if (!IsObject(hobj)) continue;
        int dx = step.x(), dy = step.y();
        if (OnObjectMoveResize) OnObjectMoveResize(*this, hobj, grip_, dx, dy);
        const TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
        if (grip_ == 3) {
            if ((record.Flags & ievfMovable) && mayMove) MoveObject(hobj, dx, dy);
        } else if ((record.Flags & ievfResizable) && record.Kind != ievkAngle) {
            ResizeObject(hobj, dx, dy, grip_, modifiers & Qt::AltModifier);
        }
    }
    ConstrainLineGrip(modifiers & Qt::ControlModifier);
    lastPoint_ = point;
    Update();
}

// With Ctrl the dragged end of a line keeps it horizontal, vertical or diagonal.
void TZozozUdVect::ConstrainLineGrip(bool ctrl) {
    // Only the first selected object is constrained, and the opposite end stays as the anchor.
    if (!ctrl || (grip_ != 1 && grip_ != 2) || selected_.empty() || !IsObject(selected_.front())) return;
    TIEVObjectRecord& record = records_[static_cast<size_t>(selected_.front())];
    if (!IsSegmentKind(record.Kind)) return;
    if (grip_ == 1) IEConstrainToAxisOrDiagonal(record.X2, record.Y2, record.X1, record.Y1);
    else IEConstrainToAxisOrDiagonal(record.X1, record.Y1, record.X2, record.Y2);
}

void TZozozUdVect::DragRubberBand(QPoint point, bool shift) {
    AutoScroll();
    lastPoint_ = point;
    // Without Shift, the selection is rebuilt on every move from the rectangle between the press
    // point and the mouse; with Shift, the earlier selection is not cleared.
    if (!shift) selected_.clear();
    SelectObjectsInRect(kIEVAllObjects, QRect(BitmapPoint(pressPoint_), BitmapPoint(point)).normalized());
    if (OnSelectObject) OnSelectObject(*this);
    feedback_ = FeedbackShape::RubberBand;
    feedbackFrom_ = pressPoint_;
    feedbackTo_ = point;
    Update();
}

void TZozozUdVect::Hover(QPoint point, bool ctrl) {
    if (creating_ == ievkPolyline) {
        int x = point.x(), y = point.y();
        if (ctrl) IEConstrainToAxisOrDiagonal(lastPolylineClick_.x(), lastPolylineClick_.y(), x, y);
        feedback_ = FeedbackShape::Line;
        feedbackFrom_ = lastPolylineClick_;
        feedbackTo_ = QPoint(x, y);
        if (MouseInteractVect & mivDragLength) hintShown_ = true;
        Update();
        return;
    }
    if (creating_ == ievkAngle) {
        angleFeedback_ = BitmapPoint(point);
        Update();
        return;
    }
    // OnObjectOver reports any object under the mouse, selectable or not; polyline point editing
    // takes the cursor before grips do.
    double distance = 0;
    const QPoint at = BitmapPoint(point);
    const int over = FindObjectAt(at.x(), at.y(), false, distance);
    if (over >= 0 && OnObjectOver) OnObjectOver(*this, over);
    if ((MouseInteractVect & mivEditPolylinePoints) && HoverPolylineEdit(point, ctrl)) return;
    if (MouseInteractVect & mivSelectObjects) {
        int grip = 0;
        FindGripAt(point.x(), point.y(), grip);
        const int cursor = CursorForGrip(grip);
        if (cursor != 0) SetTempCursor(cursor);
        else RestoreCursor();
    } else if (MouseInteractVect & mivEditPolylinePoints) {
        RestoreCursor();
    }
}

void TZozozUdVect::mouseReleaseEvent(QMouseEvent* event) {
    TZozozUdView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    Guarded([&] { ReleaseLeft(event->position().toPoint(), event->modifiers()); });
}

void TZozozUdVect::ReleaseLeft(QPoint point, Qt::KeyboardModifiers modifiers) {
    doubleClick_ = false;
    // Polyline and angle creation and text editing end no differently here: only the press
    // snapshot is kept.
    if (creating_ == ievkPolyline || creating_ == ievkAngle || IsEditingText()) {
        KeepPressSnapshot();
        return;
    }
    // An object counts as dragged if the button is released elsewhere or any move happened, even
    // one that came back.
    const bool movedAway = point != pressPoint_ || moved_;
    if (creating_ != ievkNone && point != pressPoint_) {
        int x = point.x(), y = point.y();
        if ((modifiers & Qt::ControlModifier) && IsSegmentKind(creating_)) IEConstrainToAxisOrDiagonal(pressPoint_.x(), pressPoint_.y(), x, y);
        lastPoint_ = QPoint(x, y);
    }
    if (creating_ != ievkNone) {
        // A click without a drag creates an object at the template's size, unless mivNoClickCreate
        // is set.
        if (movedAway || !(MouseInteractVect & mivNoClickCreate)) CreateFromDrag(movedAway);
    } else if ((grip_ != 0 && (movedAway || grip_ != 3)) || !(MouseInteractVect & (mivSelectObjects | mivEditPolylinePoints)) ||
               lastPoint_ != pressPoint_) {
        if (grip_ != 0) EndGripDrag();
    } else if (!SelectOnMouseDown || selectedAtPress_) {
        SelectAtPoint(modifiers & Qt::ShiftModifier, point.x(), point.y(), false);
    }
    ReleasePolylineEdit(point, modifiers & Qt::ControlModifier);
    creating_ = ievkNone;
    grip_ = 0;
    selectedAtPress_ = false;
    dragging_ = false;
    feedback_ = FeedbackShape::None;
    Update();
    // OnObjectClick reports any object under the release point, selectable or not.
    if (MouseInteractVect & mivSelectObjects) {
        double distance = 0;
        const QPoint at = BitmapPoint(point);
        const int clicked = FindObjectAt(at.x(), at.y(), false, distance);
        if (clicked >= 0 && OnObjectClick) OnObjectClick(*this, clicked);
    }
    KeepPressSnapshot();
    DrawMeasureHint(point.x(), point.y());
}

// Boxes of resized objects get ordered corners; lines keep their direction.
void TZozozUdVect::EndGripDrag() {
    for (const int hobj : selected_) {
        if (!IsObject(hobj)) continue;
        TIEVObjectRecord& record = records_[static_cast<size_t>(hobj)];
        // Polylines keep their corners as well; DoVectorialChanged runs even when nothing was
        // reordered.
        if (IsSegmentKind(record.Kind) || record.Kind == ievkPolyline) continue;
        if (record.X1 > record.X2) std::swap(record.X1, record.X2);
        if (record.Y1 > record.Y2) std::swap(record.Y1, record.Y2);
    }
    DoVectorialChanged();
}

void TZozozUdVect::CreateFromDrag(bool dragged) {
    if (MouseInteractVect & mivDragLength) {  // a measure only: no object, the template unchanged
        HideMeasureHint();
        hintShown_ = false;
        if (OnDragLenEnd) OnDragLenEnd(*this, lastMeasure_);
        return;
    }
    const QPoint press = BitmapPoint(pressPoint_);
    // A drag spans the template from the press point to the last point. A click keeps the
    // template's size and puts its top-left at the press, or centres it there with
    // CenterNewObjects: 40 x 20 at (100, 100) gives (80, 90) to (120, 110).
    if (dragged) {
        template_.X1 = press.x();
        template_.Y1 = press.y();
        template_.X2 = ScreenToBitmapX(lastPoint_.x());
        template_.Y2 = ScreenToBitmapY(lastPoint_.y());
    } else {
        const int width = template_.X2 - template_.X1, height = template_.Y2 - template_.Y1;
        const QPoint topLeft = CenterNewObjects ? press - QPoint(width / 2, height / 2) : press;
        template_.X1 = topLeft.x();
        template_.Y1 = topLeft.y();
        template_.X2 = topLeft.x() + width;
        template_.Y2 = topLeft.y() + height;
    }
    // The new object is a copy of the template with the kind being created. It replaces the
    // selection after OnNewObject sees it, and new texts and memos open for editing when
    // EditNewText is set.
    SetObjectKind(kIEVTemplate, creating_);
    const int hobj = AddObjectCopy(template_);
    DeselectAllObjects();
    if (OnNewObject) OnNewObject(*this, hobj);
    AddSelectedObject(hobj);
    DoVectorialChanged();
    if (EditNewText && (creating_ == ievkText || creating_ == ievkMemo)) StartTextEdit(hobj);
}

}  // namespace vantrel
