// The image view's mouse gestures, keys and cursors.
#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_geometry.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/mouse_interact_rules.h"
#include "imaging_view/selection_grip_drag.h"
#include "imaging_view/zoom_steps.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {
// Every selection mode. HoverCursor uses this mask to let selection grips decide the cursor.
constexpr TIEMouseInteract kSelectItems = miSelect | miSelectPolygon | miSelectCircle | miSelectMagicWand | miSelectLasso;
}  // namespace

// For the length of a mouse handler SelectionBase reads client coordinates; the caller's value
// is parked and handed to the selection events.
class TZozozUdView::MouseHandlerScope {
public:
    // The copy operations are deleted, so only this scope's destructor restores SelectionBase and
    // clears inMouseHandler_.
    explicit MouseHandlerScope(TZozozUdView& view) : view_(view) {
        view.savedSelectionBase_ = view.SelectionBase;
        view.SelectionBase = iesbClientArea;
        view.inMouseHandler_ = true;
    }
    ~MouseHandlerScope() {
        view_.SelectionBase = view_.savedSelectionBase_;
        view_.inMouseHandler_ = false;
    }
    MouseHandlerScope(const MouseHandlerScope&) = delete;
    MouseHandlerScope& operator=(const MouseHandlerScope&) = delete;

private:
    TZozozUdView& view_;
};

// ---- Cursors

void TZozozUdView::SetCursor(int number) {
    // Sets the lasting cursor that RestoreCursor returns to. SetTempCursor changes only the cursor
    // shown.
    savedCursor_ = number;
    shownCursor_ = number;
    viewport()->setCursor(IEScreenCursor(number));
}

void TZozozUdView::SetTempCursor(int number) {
    // Does nothing until ownerGiven_ is set.
    if (!ownerGiven_) return;
    shownCursor_ = number;
    viewport()->setCursor(IEScreenCursor(number));
}

void TZozozUdView::RestoreCursor() { SetTempCursor(savedCursor_); }

// Opposite corners share one diagonal cursor. Any other value falls back to the lasting cursor.
int TZozozUdView::GripCursor(TIEGrip grip) const {
    switch (grip) {
        case ieTopLeft:
        case ieBottomRight: return crGripTopLeft;
        case ieTopRight:
        case ieBottomLeft: return crGripTopRight;
        case ieLeftSide:
        case ieRightSide: return crGripHorizontal;
        case ieTopSide:
        case ieBottomSide: return crGripVertical;
        default: return savedCursor_;
    }
}

void TZozozUdView::keyPressEvent(QKeyEvent* event) {
    TIEView::keyPressEvent(event);
    // Runs only when Shift is held or is the key pressed. It then swaps the cross cursors for
    // their add variants.
    if (!(event->modifiers() & Qt::ShiftModifier) && event->key() != Qt::Key_Shift) return;
    if (shownCursor_ == crSelectCross) SetTempCursor(crSelectCrossAdd);
    else if (shownCursor_ == crCross2) SetTempCursor(crCross2Add);
}

void TZozozUdView::keyReleaseEvent(QKeyEvent* event) {
    TIEView::keyReleaseEvent(event);
    // Releasing Shift itself always restores the cursor, whatever the modifier flags report.
    // Releasing another key restores it only when Shift is not held.
    const bool shiftHeld = event->key() != Qt::Key_Shift && (event->modifiers() & Qt::ShiftModifier);
    if (!shiftHeld) RestoreCursor();
}

bool TZozozUdView::event(QEvent* event) {
    // Tab, Backtab and Home through PageDown are offered to OnSpecialKey first, because
    // QWidget::event would otherwise use Tab and Backtab to move the focus.
    if (event->type() != QEvent::KeyPress || !OnSpecialKey) return TIEView::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool special = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                         (key->key() >= Qt::Key_Home && key->key() <= Qt::Key_PageDown);
    if (!special) return TIEView::event(event);
    bool handled = false;
    RunGuarded([&] { OnSpecialKey(*this, key->key(), handled); });
    if (!handled) return TIEView::event(event);
    // A handled key still runs keyPressEvent, so the Shift cursor swap applies.
    keyPressEvent(key);
    key->accept();  // an ignored key would go on to the parent, which moves the focus on Tab
    return true;
}

// ---- Interaction set

void TZozozUdView::SetMouseInteract(TIEMouseInteract value) {
    if (value == mouseInteract_) return;
    // Leaving polygon mode while a clicked polygon is open turns that polygon into the selection
    // and closes it.
    if (polygonInProgress_ && (mouseInteract_ & miSelectPolygon)) {
        // Every point of a clicked polygon is a corner the user placed: all are kept.
        selectionPolygon_.SyncBox();
        selectionMask_.Empty();
        EndSelect();
        polygonInProgress_ = false;
        viewport()->update();
    }
    mouseInteract_ = IEExclusiveMouseInteract(mouseInteract_, value);
    // Marks the back buffer for redrawing, because the mode shown has changed.
    backBufferDirty_ = true;
    viewport()->update();
}

// ---- Helpers of the gestures

void TZozozUdView::ClampToLayer(int& x, int& y) const {
    // The max keeps the clamp's lower bound no greater than its upper bound, which std::clamp
    // requires, even when the box is inverted.
    const TIELayer& layer = *layers_[static_cast<size_t>(currentLayer_)];
    x = std::clamp(x, layer.ScreenLeft, std::max(layer.ScreenLeft, layer.ScreenRight));
    y = std::clamp(y, layer.ScreenTop, std::max(layer.ScreenTop, layer.ScreenBottom));
}

// One scroll step towards the mouse when it lies outside the shown picture. The press point
// follows the picture, the remembered points the client.
bool TZozozUdView::AutoScrollToMouse() {
    // Returns the signed distance outside [offset, offset+extent-1]. With offset 10 and extent
    // 100, v=5 gives -5, v=115 gives 6, and any v inside gives 0.
    const auto axisStep = [](int v, int offset, int extent) {
        if (v < offset) return v - offset;
        if (v > offset + extent - 1) return v - (offset + extent - 1);
        return 0;
    };
    const int dx = axisStep(mousePosition_.x(), OffsetX(), ExtentX());
    const int dy = axisStep(mousePosition_.y(), OffsetY(), ExtentY());
    if (dx == 0 && dy == 0) return false;
    const int oldX = ViewX(), oldY = ViewY();
    SetViewXY(oldX + dx, oldY + dy);
    // Returns false when the view is already at its limit and did not move.
    if (oldX == ViewX() && oldY == ViewY()) return false;
    // The press point and the three remembered points all shift by the negative of the scroll.
    // After a scroll of 5 to the right, each moves 5 to the left.
    downPoint_ += QPoint(oldX - ViewX(), oldY - ViewY());
    OffsetMousePoints(ViewX() - oldX, ViewY() - oldY);
    return true;
}

void TZozozUdView::OffsetMousePoints(int dx, int dy) {
    const QPoint shift(dx, dy);
    lastPoint_ -= shift;
    prevPoint_ -= shift;
    prevRawPoint_ -= shift;
}

// The origin at the press moved by the mouse's way since, times MouseScrollRate.
void TZozozUdView::DragScroll() {
    // The result is computed from the press each time, so no error builds up. With rate 2 and the
    // mouse 30 pixels right of the press, the origin is downViewX_ - 60, and the picture moves
    // with the hand.
    SetViewXY(downViewX_ - SaturatedTrunc((mousePosition_.x() - downPoint_.x()) * MouseScrollRate),
              downViewY_ - SaturatedTrunc((mousePosition_.y() - downPoint_.y()) * MouseScrollRate));
}

void TZozozUdView::AddPolygonPoint(int x, int y) {
    // The clamp allows values up to the full width and height, one past the last pixel.
    selectionPolygon_.Add(std::clamp(ScreenToBitmapX(x), 0, IEBitmap->GetWidth()),
                          std::clamp(ScreenToBitmapY(y), 0, IEBitmap->GetHeight()));
    selected_ = true;
    ShowSelection();
}

// ---- Press

void TZozozUdView::mousePressEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const MouseHandlerScope scope(*this);
        setFocus(Qt::MouseFocusReason);
        // The zoom filter is saved here and put back on release. When not scrolling and
        // DelayZoomFilter is set, rfNone is used during the gesture.
        savedZoomFilter_ = zoomFilter_;
        const Qt::MouseButton button = event->button();
        // A right press while the left button is held is ignored. Buttons other than left go on
        // only in zoom mode.
        if (button == Qt::RightButton && (event->buttons() & Qt::LeftButton)) return;
        if (button != Qt::LeftButton && !(mouseInteract_ & miZoom)) return;
        if (!(mouseInteract_ & miScroll) && DelayZoomFilter) zoomFilter_ = rfNone;
        mousePosition_ = event->position().toPoint();
        int x = mousePosition_.x(), y = mousePosition_.y();
        // The gesture points are clamped to the current layer. The raw point is kept in
        // prevRawPoint_ for moving and resizing layers.
        ClampToLayer(x, y);
        prevRawPoint_ = mousePosition_;
        prevPoint_ = downPoint_ = lastPoint_ = QPoint(x, y);
        downViewX_ = ViewX();
        downViewY_ = ViewY();
        polygonCountAtDown_ = selectionPolygon_.Count();
        // Other buttons stop once the press point is recorded, which is what ReleaseZoom compares
        // against. Only the left button captures the mouse.
        if (button != Qt::LeftButton) return;
        captured_ = true;
        PressLeft(x, y, event->modifiers());
        if ((mouseInteract_ & miScroll) && IsScrollable()) SetTempCursor(crHand);
    });
}

// The first matching mode wins, in this order: polygon or lasso, rectangle, select-zoom, circle,
// magic wand, then layers. A moveState_ of -1 means the press did not start a selection move.
void TZozozUdView::PressLeft(int x, int y, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier, alt = modifiers & Qt::AltModifier;
    if (mouseInteract_ & (miSelectPolygon | miSelectLasso)) {
        FireSelectionEvent(OnBeforeSelectionChange);
        moveState_ = IsMoveSelectionPoint(x, y, shift);
        if (moveState_ != -1) return;
        // Alt snaps the new point to the horizontal, vertical or diagonal from the last corner.
        // The snap is skipped when the last entry is a separator.
        if (alt && !selectionPolygon_.Points.empty() && !TIESelectionPolygon::IsSeparator(selectionPolygon_.Points.back())) {
            const TPoint& last = selectionPolygon_.Points.back();
            IEConstrainToAxisOrDiagonal(BitmapToScreenX(last.X), BitmapToScreenY(last.Y), x, y);
        }
        // On a fresh polygon, Shift adds a separator so that a new part joins the existing
        // selection. A plain press clears the selection.
        if (!polygonInProgress_) {
            if (shift && selectionPolygon_.Count() > 0) selectionPolygon_.AddSeparator();
            else if (!shift) Deselect();
        }
        AddPolygonPoint(x, y);
        polygonInProgress_ = true;
        lassoInProgress_ = mouseInteract_ & miSelectLasso;
        FireSelectionEvent(OnSelectionChanging);
    } else if (mouseInteract_ & miSelect) {
        FireSelectionEvent(OnBeforeSelectionChange);
        gripDragged_ = SelectionGripAt(x, y, shift);
        // A selection grip takes priority over moving the selection. The box at the press is kept
        // for IEDragSelectionGrip.
        if (gripDragged_ == ieNone) moveState_ = IsMoveSelectionPoint(x, y, shift);
        if (gripDragged_ != ieNone) {
            gripStartBox_ = TRect{selectionPolygon_.BoxX1, selectionPolygon_.BoxY1, selectionPolygon_.BoxX2,
                                  selectionPolygon_.BoxY2};
        } else if (moveState_ == -1) {
            rectDragInProgress_ = true;
            // With a fixed aspect ratio, the first drag step is left to the first move.
            if (selectionAspectRatio_ == 0) DragRectSelection(x, y, shift, alt);
            FireSelectionEvent(OnSelectionChanging);
        }
    } else if (mouseInteract_ & miSelectZoom) {
        rectDragInProgress_ = true;
        FireSelectionEvent(OnSelectionChanging);
        // The selection is saved because the zoom rectangle is dragged as a selection. ReleaseLeft
        // restores it after zooming.
        SaveSelection();
    } else if (mouseInteract_ & miSelectCircle) {
        FireSelectionEvent(OnBeforeSelectionChange);
        moveState_ = IsMoveSelectionPoint(x, y, shift);
        if (moveState_ != -1) return;
        circleDragInProgress_ = true;
        selectionPolygon_.Visible = true;
        if (selectionAspectRatio_ == 0) DragCircleSelection(x, y, shift, alt);
        FireSelectionEvent(OnSelectionChanging);
    } else if (mouseInteract_ & miSelectMagicWand) {
        FireSelectionEvent(OnBeforeSelectionChange);
        moveState_ = IsMoveSelectionPoint(x, y, shift);
    } else if (mouseInteract_ & (miMoveLayers | miResizeLayers)) {
        PressLayers();
    }
}

void TZozozUdView::PressLayers() {
    if (mouseInteract_ & miResizeLayers) {
        // A resize grip on the current layer is checked first. A hit records the start box in
        // client coordinates and does not pick a layer, so movingLayer_ stays negative.
        layerGripDragged_ = LayerGripAt(mousePosition_.x(), mousePosition_.y());
        if (layerGripDragged_ != ieNone) {
            const TIELayer& layer = CurrentLayer();
            resizeStartRect_ = QRect(layer.ScreenLeft, layer.ScreenTop, layer.ScreenRight - layer.ScreenLeft,
                                     layer.ScreenBottom - layer.ScreenTop);
            return;
        }
    }
    if (!(mouseInteract_ & miMoveLayers)) return;
    // Otherwise the topmost layer hit becomes current and listeners get ielSelected. A locked
    // layer becomes current but shows no move cursor.
    movingLayer_ = FindLayerAt(mousePosition_.x(), mousePosition_.y());
    if (movingLayer_ < 0) return;
    SetCurrentLayer(movingLayer_);
    LayerNotify(currentLayer_, ielSelected);
    if (!CurrentLayer().Locked) SetTempCursor(crMove);
}

// ---- Move

void TZozozUdView::mouseMoveEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const MouseHandlerScope scope(*this);
        mousePosition_ = event->position().toPoint();
        int x = mousePosition_.x(), y = mousePosition_.y();
        ClampToLayer(x, y);
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        // Captured means the left button is down. Without it, an open clicked polygon (not a
        // lasso) draws a rubber line to the mouse. Otherwise the hover cursor is updated.
        if (captured_) {
            MoveCaptured(x, y, event->modifiers());
        } else if (polygonInProgress_ && !lassoInProgress_) {
            if ((event->modifiers() & Qt::AltModifier) && !selectionPolygon_.Points.empty()) {
                const TPoint& last = selectionPolygon_.Points.back();
                IEConstrainToAxisOrDiagonal(BitmapToScreenX(last.X), BitmapToScreenY(last.Y), x, y);
            }
            lastPoint_ = QPoint(x, y);
            viewport()->update();
            FireSelectionEvent(OnSelectionChanging);
        } else {
            HoverCursor(x, y, shift);
        }
        // OnMouseInSel fires on every move while the pointer is over the selection mask.
        if (selectionMask_.IsPointInside(ScreenToBitmapX(x), ScreenToBitmapY(y))) FireSelectionEvent(OnMouseInSel);
        // For an open uncaptured polygon, lastPoint_ was already set above, possibly snapped by
        // Alt. This line must not overwrite it.
        if (captured_ || !polygonInProgress_ || lassoInProgress_) lastPoint_ = QPoint(x, y);
        // The previous points are updated last, so the deltas in MoveCaptured and MoveLayerBy
        // measure from the previous event.
        prevPoint_ = QPoint(x, y);
        prevRawPoint_ = mousePosition_;
    });
}

void TZozozUdView::MoveCaptured(int x, int y, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier, alt = modifiers & Qt::AltModifier;
    if (mouseInteract_ & miScroll) {
        DragScroll();
    } else if (gripDragged_ != ieNone) {
        AutoScrollToMouse();
        // The result replaces gripDragged_, so the grip being dragged can change during the
        // gesture.
        gripDragged_ = IEDragSelectionGrip(selectionPolygon_, gripDragged_, ScreenToBitmapX(x), ScreenToBitmapY(y),
                                           alt || selectionAspectRatio_ > 0, selectionAspectRatio_, gripStartBox_,
                                           IEBitmap->GetWidth(), IEBitmap->GetHeight());
        selected_ = true;
        viewport()->update();
        FireSelectionEvent(OnSelectionChanging);
    } else if (moveState_ >= 0) {
        if (selectionOptions_ & iesoCanScroll) AutoScrollToMouse();
        // The selection moves by the bitmap-unit step since the previous event.
        MoveSelectionBy(ScreenToBitmapX(x) - ScreenToBitmapX(prevPoint_.x()),
                        ScreenToBitmapY(y) - ScreenToBitmapY(prevPoint_.y()), selectionOptions_ & iesoCutBorders);
        FireSelectionEvent(OnSelectionChanging);
    } else if (rectDragInProgress_) {
        DragRectSelection(x, y, shift, alt);
    } else if (polygonInProgress_ || lassoInProgress_) {
        AutoScrollToMouse();
        AddPolygonPoint(x, y);
        FireSelectionEvent(OnSelectionChanging);
    } else if (circleDragInProgress_) {
        DragCircleSelection(x, y, shift, alt);
    } else if (movingLayer_ < 0 && layerGripDragged_ != ieNone && !CurrentLayer().Locked) {
        AutoScrollToMouse();
        ResizeLayerByGrip(mousePosition_.x(), mousePosition_.y(), alt);
        Update();
        LayerNotify(currentLayer_, ielResizing);
    } else if (movingLayer_ >= 0 && !CurrentLayer().Locked) {
        AutoScrollToMouse();
        MoveLayerBy(mousePosition_);
        Update();
        LayerNotify(currentLayer_, ielMoving);
    }
}

void TZozozUdView::HoverCursor(int x, int y, bool shift) {
    if (mouseInteract_ & kSelectItems) {
        const TIEGrip grip = SelectionGripAt(x, y, shift);
        // The handler is called on every hover in a selection mode, including when the grip is
        // ieNone.
        if (OnMouseInResizingGrip) OnMouseInResizingGrip(*this, grip);
        if (grip != ieNone) SetTempCursor(GripCursor(grip));
        else if (IsMoveSelectionPoint(x, y, shift) == 0) SetTempCursor(crMove);
        else RestoreCursor();
        return;
    }
    if (!(mouseInteract_ & (miMoveLayers | miResizeLayers))) return;
    // A locked current layer offers no resize grips.
    const bool resizable = (mouseInteract_ & miResizeLayers) && !CurrentLayer().Locked;
    const TIEGrip grip = resizable ? LayerGripAt(mousePosition_.x(), mousePosition_.y()) : ieNone;
    if (grip != ieNone) {
        SetTempCursor(GripCursor(grip));
        return;
    }
    const int index = FindLayerAt(mousePosition_.x(), mousePosition_.y());
    const bool movable = index >= 0 && !layers_[static_cast<size_t>(index)]->Locked && (mouseInteract_ & miMoveLayers);
    if (movable) SetTempCursor(crMove);
    else RestoreCursor();
}

// ---- Release

void TZozozUdView::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
        const MouseHandlerScope scope(*this);
        mousePosition_ = event->position().toPoint();
        int x = mousePosition_.x(), y = mousePosition_.y();
        ClampToLayer(x, y);
        const Qt::MouseButton button = event->button();
        bool fire = false;
        // ReleaseZoom gets the first chance. If it zoomed, the left-button gesture logic is
        // skipped, but EndLeftRelease still clears the gesture state.
        if (!ReleaseZoom(button, x, y) && button == Qt::LeftButton) fire = ReleaseLeft(x, y, event->modifiers());
        if (button == Qt::LeftButton) {
            captured_ = false;
            EndLeftRelease(fire);
        }
        // Puts back the zoom filter saved at the press.
        zoomFilter_ = savedZoomFilter_;
    });
}

bool TZozozUdView::ReleaseZoom(Qt::MouseButton button, int x, int y) {
    // Zooms only on a click without movement over a non-empty picture. The left button steps in
    // and the right button steps out. ZoomAt runs only when the step differs from the current
    // zoom.
    if (!(mouseInteract_ & miZoom) || QPoint(x, y) != downPoint_ || IsEmpty()) return false;
    if (button != Qt::LeftButton && button != Qt::RightButton) return false;
    double zoom = 0;
    if (button == Qt::LeftButton) {
        if (mouseInteract_ & miScroll) RestoreCursor();
        zoom = IEZoomInStep(ZoomX());
        if (OnZoomIn) OnZoomIn(*this, zoom);
    } else {
        zoom = IEZoomOutStep(ZoomX());
        if (OnZoomOut) OnZoomOut(*this, zoom);
    }
    if (zoom != ZoomX() || zoom != ZoomY()) ZoomAt(x, y, false, zoom);
    polygonInProgress_ = false;
    return true;
}

// The end of a left-button gesture; answers whether OnSelectionChange is due.
bool TZozozUdView::ReleaseLeft(int x, int y, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool moved = QPoint(x, y) != downPoint_;
    // In scroll mode the final drag position is applied and no selection event is due.
    if ((mouseInteract_ & miScroll) && IsScrollable()) {
        DragScroll();
        RestoreCursor();
        return false;
    }
    // The select-zoom rectangle is consumed by ZoomSelection, and the selection saved at the press
    // is restored.
    if (mouseInteract_ & miSelectZoom) {
        ZoomSelection(SelectZoomKeepAspect);
        rectDragInProgress_ = false;
        RestoreSelection(true, 1);
        return false;
    }
    if (mouseInteract_ & miSelect) {
        // A click without movement, grip or move deselects. Either way the result asks for
        // OnSelectionChange.
        if (moved || gripDragged_ != ieNone || moveState_ >= 0) {
            // Without Shift the mask is emptied before EndSelect, so the new shape replaces the
            // selection. With Shift the existing mask is kept.
            if ((rectDragInProgress_ || gripDragged_ != ieNone) && !shift) selectionMask_.Empty();
            if (rectDragInProgress_ || gripDragged_ != ieNone) EndSelect();
            rectDragInProgress_ = false;
            gripDragged_ = ieNone;
            moveState_ = -1;
            Update();
        } else {
            Deselect();
        }
        return true;
    }
    if (mouseInteract_ & miSelectCircle) {
        // A still click with a fixed aspect ratio and no move deselects.
        if (!moved && moveState_ < 0 && selectionAspectRatio_ != 0) {
            Deselect();
        } else {
            if (circleDragInProgress_) {
                if (!shift) selectionMask_.Empty();
                EndSelect();
            }
            circleDragInProgress_ = false;
            moveState_ = -1;
            Update();
        }
        return true;
    }
    // A clicked polygon stays open across releases, and a release only ends a selection move. A
    // double click closes the polygon.
    if ((mouseInteract_ & miSelectPolygon) && !lassoInProgress_) {
        if (moveState_ >= 0) moveState_ = -1;
        Update();
        return true;
    }
    if ((mouseInteract_ & miSelectMagicWand) && !lassoInProgress_) {
        if (moveState_ < 0) {
            // A wait cursor is shown during the magic-wand fill. Shift passes 1 to
            // SelectMagicWand.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            SelectMagicWand(x, y, shift ? 1 : 0);
            QApplication::restoreOverrideCursor();
        } else {
            moveState_ = -1;
        }
        Update();
        return true;
    }
    if (mouseInteract_ & miSelectLasso) {
        if (!moved && moveState_ < 0) {
            Deselect();
        } else {
            if (lassoInProgress_) {
                if (!shift) selectionMask_.Empty();
                EndSelect();
            }
            lassoInProgress_ = polygonInProgress_ = false;
            moveState_ = -1;
            Update();
        }
        return true;
    }
    return false;
}

void TZozozUdView::EndLeftRelease(bool fire) {
    // A pending rebuild empties the mask and rebuilds it through EndSelect.
    if (maskNeedsRebuild_) {
        selectionMask_.Empty();
        EndSelect();
        maskNeedsRebuild_ = false;
    }
    // A layer move or resize ends here, with ielMoved or ielResized sent to listeners.
    if (movingLayer_ >= 0) {
        movingLayer_ = -1;
        RestoreCursor();
        LayerNotify(currentLayer_, ielMoved);
    }
    if (layerGripDragged_ != ieNone) {
        layerGripDragged_ = ieNone;
        LayerNotify(currentLayer_, ielResized);
        Update();
    }
    // All gesture state is reset, whichever branch ran.
    moveState_ = -1;
    gripDragged_ = ieNone;
    rectDragInProgress_ = circleDragInProgress_ = lassoInProgress_ = false;
    if (fire) FireSelectionEvent(OnSelectionChange);
    viewport()->update();
}

// A double click stands for the second press of the pair (its point is added like any other),
// then closes a polygon: ClosePolygon drops that duplicate, keeping the corner of the first press.
void TZozozUdView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The qualified call runs this class's press handler and bypasses any override.
    TZozozUdView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Only the left button closes the polygon. Shift is passed on to ClosePolygon.
    RunGuarded([&] { ClosePolygon(event->modifiers() & Qt::ShiftModifier); });
}

}  // namespace vantrel
