// The image view's selection: its outline and mask, the ways it is made, moved and kept, and
// the saved-selection stream.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_selection_stream.h"
#include "imaging/model/ie_utils_geometry.h"
#include "imaging/model/saturated_int.h"
#include "imaging/proc/ie_magic_wand.h"
#include "imaging_view/zozoz_ud_view.h"
#include "platform/picture_limits.h"

namespace vantrel {

void TZozozUdView::ToBitmapPoint(int& x, int& y) const {
    // With any other SelectionBase, the coordinates are taken as bitmap coordinates already and
    // left as they are.
    if (SelectionBase != iesbClientArea) return;
    x = ScreenToBitmapX(x);
    y = ScreenToBitmapY(y);
}

bool TZozozUdView::GestureRunning() const {
    // Any of a grip drag, rectangle drag, circle drag or polygon in progress counts as a running
    // gesture. It switches the overlay to the vector outline and makes the Sel* bounds come from
    // the polygon box.
    return gripDragged_ != ieNone || rectDragInProgress_ || circleDragInProgress_ || polygonInProgress_;
}

void TZozozUdView::FireSelectionEvent(const std::function<void(TZozozUdView&)>& event) {
    if (!event) return;
    // Handlers see the caller's SelectionBase, not the one a mouse gesture forces.
    if (inMouseHandler_) std::swap(SelectionBase, savedSelectionBase_);
    event(*this);
    if (inMouseHandler_) std::swap(SelectionBase, savedSelectionBase_);
}

void TZozozUdView::ShowSelection() {
    selectionPolygon_.Visible = true;
    viewport()->update();
}

void TZozozUdView::Select(int x1, int y1, int x2, int y2, int op) {
    // A rectangle of zero width or height is ignored. op 0 replaces the selection, op 1 adds to
    // it; EndSelect then merges the outline into the mask.
    if (x1 == x2 || y1 == y2) return;
    SelectRect(x1, y1, x2, y2, op, false, false);
    if (op == 0) selectionMask_.Empty();
    EndSelect();
    backBufferDirty_ = true;
    Paint();
}

void TZozozUdView::SelectRect(int x1, int y1, int x2, int y2, int op, bool constrain, bool keepInside) {
    if (x1 == x2 || y1 == y2) return;
    ToBitmapPoint(x1, y1);
    ToBitmapPoint(x2, y2);
    const int width = IEBitmap->GetWidth(), height = IEBitmap->GetHeight();
    selected_ = true;
    // With op 1, a separator starts a new sub-polygon after the existing ones. Otherwise the
    // outline is replaced.
    if (op == 1 && selectionPolygon_.Count() > 0) selectionPolygon_.AddSeparator();
    else selectionPolygon_.Clear();
    if (op == 0) selectionMask_.Empty();
    const double ratio = selectionAspectRatio_;
    // The constrain flag with ratio -1 forces a square: y2 - y1 becomes x2 - x1.
    if (constrain && ratio == -1) {
        y2 = x2 + y1 - x1;
    } else if (ratio > 0) {
        y2 = SaturatedRound(ratio * (x2 - x1)) + y1;
        if (y2 >= height) x2 = SaturatedRound((height - y1 - 1 + x1 * ratio) / ratio);
        if (y2 < 0) x2 = SaturatedRound((x1 * ratio - y1) / ratio);
    }
    // Both ends move by the same shift, so the size is kept. Example: x1 -5, x2 20 shifts by 5 to
    // 0..25.
    if (keepInside) {
        const auto shiftInside = [](int& a, int& b, int size) {
            const int low = std::min(a, b), high = std::max(a, b);
            int shift = 0;
            if (low < 0) shift = -low;
            else if (high > size - 1) shift = size - 1 - high;
            a += shift;
            b += shift;
        };
        shiftInside(x1, x2, width);
        shiftInside(y1, y2, height);
    }
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The start is clamped to the last pixel, but the end is clamped to the size, because the
    // box's far edge is exclusive (SelX2 subtracts 1).
    x1 = std::clamp(x1, 0, std::max(width - 1, 0));
    y1 = std::clamp(y1, 0, std::max(height - 1, 0));
    x2 = std::clamp(x2, 0, width);
    y2 = std::clamp(y2, 0, height);
    // The corners are added clockwise from top-left. SelectionGripAt maps Points[0..3] to TopLeft,
    // TopRight, BottomRight and BottomLeft in this order.
    selectionPolygon_.Add(x1, y1);
    selectionPolygon_.Add(x2, y1);
    selectionPolygon_.Add(x2, y2);
    selectionPolygon_.Add(x1, y2);
    ShowSelection();
}

void TZozozUdView::SelectCustom(int x, int y) {
    // Points are clamped only for client-area input. The point joins the outline only; the mask
    // changes when EndSelect runs.
    if (SelectionBase == iesbClientArea) {
        ToBitmapPoint(x, y);
        x = std::clamp(x, 0, IEBitmap->GetWidth());
        y = std::clamp(y, 0, IEBitmap->GetHeight());
    }
    selected_ = true;
    selectionPolygon_.Add(x, y);
    ShowSelection();
    backBufferDirty_ = true;
    Paint();
}

void TZozozUdView::EndSelect() {
    // The whole outline, separators included, is rasterised into the mask with value 1. An outline
    // that covers no pixel drops the selection.
    selectionMask_.AddPolygons(1, selectionPolygon_.Points);
    if (selectionMask_.IsEmpty()) {
        selected_ = false;
        selectionPolygon_.Clear();
    }
}

void TZozozUdView::Deselect() {
    if (selected_) {
        selected_ = false;
        selectionPolygon_.Visible = false;
        viewport()->update();
    }
    selectionPolygon_.Clear();
    selectionMask_.Empty();
    // Every gesture and move state is reset, so no half-finished drag survives the deselection.
    polygonInProgress_ = lassoInProgress_ = rectDragInProgress_ = circleDragInProgress_ = false;
    gripDragged_ = ieNone;
    moveState_ = -1;
    maskNeedsRebuild_ = false;
    RestoreCursor();
    Update();
}

void TZozozUdView::MoveSelection(int dx, int dy) {
    // A moved rectangle's mask is emptied, and the EndSelect that follows refills it from the
    // moved outline.
    MoveSelectionBy(dx, dy, selectionOptions_ & iesoCutBorders);
    RebuildMaskIfNeeded();
    EndSelect();
}

void TZozozUdView::RebuildMaskIfNeeded() {
    if (!maskNeedsRebuild_) return;
    selectionMask_.Empty();
    maskNeedsRebuild_ = false;
}

void TZozozUdView::MoveSelectionBy(int dx, int dy, bool cut) {
    // A single rectangle drops its mask and marks it for rebuilding from the outline. Any other
    // shape shifts its mask bits directly.
    if (selectionPolygon_.IsSingleRectangle()) {
        maskNeedsRebuild_ = true;
        selectionMask_.Empty();
    } else {
        maskNeedsRebuild_ = false;
        selectionMask_.Translate(dx, dy, cut);
    }
    if (dx == 0 && dy == 0) return;
    const int width = IEBitmap->GetWidth(), height = IEBitmap->GetHeight();
    const TIESelectionPolygon& p = selectionPolygon_;
    // Without cut, the shift is clamped so the box stays inside the picture. Example: BoxX1 5 with
    // dx -10 becomes dx -5.
    if (!cut) {
        if (p.BoxX1 + dx < 0) dx = -p.BoxX1;
        if (p.BoxX2 + dx > width) dx = width - p.BoxX2;
        if (p.BoxY1 + dy < 0) dy = -p.BoxY1;
        if (p.BoxY2 + dy > height) dy = height - p.BoxY2;
    } else if (p.BoxX2 + dx <= 0 || p.BoxX1 + dx >= width || p.BoxY2 + dy <= 0 || p.BoxY1 + dy >= height) {
        return;
    }
    selectionPolygon_.Translate(dx, dy, width, height);
    viewport()->update();
}

void TZozozUdView::SelectMagicWand(int x, int y, int op) {
    ToBitmapPoint(x, y);
    const int width = IEBitmap->GetWidth(), height = IEBitmap->GetHeight();
    // A point outside the picture is ignored. WandMode 0 traces an outline polygon; mode 1 fills
    // the mask by the wand, and any other mode selects similar colours.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    if (WandMode == 0) {
        const std::vector<TPoint> outline = IEMagicWandPolygon(*IEBitmap, x, y, WandGrow, WandTolerance);
        if (!outline.empty()) {
            selected_ = true;
            if (op == 1 && selectionPolygon_.Count() > 0) selectionPolygon_.AddSeparator();
            else selectionPolygon_.Clear();
            for (const TPoint& point : outline) {
                selectionPolygon_.Add(std::clamp(point.X, 0, width), std::clamp(point.Y, 0, height));
            }
            if (op == 0) selectionMask_.Empty();
            EndSelect();
            ShowSelection();
        }
    } else {
        if (op == 0) {
            selectionPolygon_.Clear();
            selectionMask_.Empty();
        }
        if (WandMode == 1) IEMagicWandToMask(*IEBitmap, x, y, WandGrow, WandTolerance, selectionMask_, 1);
        else IESelectSimilarToMask(*IEBitmap, x, y, WandTolerance, selectionMask_, 1);
        selected_ = !selectionMask_.IsEmpty();
        ShowSelection();
    }
    backBufferDirty_ = true;
    Paint();
}

int TZozozUdView::SelX1() const {
    // During a gesture, or before a rebuild, the bounds come from the outline box, whose far edges
    // are exclusive (hence the -1 in SelX2/SelY2). Otherwise they come from the mask's own bounds.
    return GestureRunning() || maskNeedsRebuild_ ? selectionPolygon_.BoxX1 : selectionMask_.X1;
}

int TZozozUdView::SelY1() const {
    return GestureRunning() || maskNeedsRebuild_ ? selectionPolygon_.BoxY1 : selectionMask_.Y1;
}

int TZozozUdView::SelX2() const {
    return GestureRunning() || maskNeedsRebuild_ ? selectionPolygon_.BoxX2 - 1 : selectionMask_.X2;
}

int TZozozUdView::SelY2() const {
    return GestureRunning() || maskNeedsRebuild_ ? selectionPolygon_.BoxY2 - 1 : selectionMask_.Y2;
}

void TZozozUdView::SetSelectionOptions(TIESelectionOptions value) {
    selectionOptions_ = value;
    selectionPolygon_.Animated = value & iesoAnimated;
    selectionPolygon_.Sizeable = value & iesoSizeable;
    Update();
}

void TZozozUdView::SetSelectionAspectRatio(double ratio) {
    if (ratio == selectionAspectRatio_) return;
    selectionAspectRatio_ = ratio;
    // Ratio 0 means a fixed-size selection (see DragRectSelection), so grips are switched off; any
    // other ratio switches them on.
    SetSelectionOptions(ratio != 0 ? selectionOptions_ | iesoSizeable
                                   : static_cast<TIESelectionOptions>(selectionOptions_ & ~iesoSizeable));
}

void TZozozUdView::SetSelColor1(TColor color) {
    selectionPolygon_.Color1 = color;
    viewport()->update();
}

void TZozozUdView::SetSelColor2(TColor color) {
    selectionPolygon_.Color2 = color;
    viewport()->update();
}

// ---- Saved selections

std::vector<uint8_t> TZozozUdView::SaveSelectionToStream() {
    TIESelectionRecord record;
    record.Points = selectionPolygon_.Points;
    record.BoxX1 = selectionPolygon_.BoxX1;
    record.BoxY1 = selectionPolygon_.BoxY1;
    record.BoxX2 = selectionPolygon_.BoxX2;
    record.BoxY2 = selectionPolygon_.BoxY2;
    record.Selected = selected_;
    // The current layer's position is stored so that mode 2 loading can keep the selection over
    // the same base-picture point.
    record.LayerPosX = CurrentLayer().PosX;
    record.LayerPosY = CurrentLayer().PosY;
    IECaptureSelectionMask(selectionMask_, record);
    return IEWriteSelectionStream(record);
}

namespace {

// The mask's selected pixels moved by (dx, dy) into a new plane of the picture's size.
void ShiftMaskInto(const TIEMask& stored, TIEMask& target, int width, int height, int64_t dx, int64_t dy) {
    // The target is always allocated at the picture's size. Only the stored bounding box is
    // walked, clipped to the stored plane, and the 64-bit offsets keep x + dx from overflowing.
    target.AllocateBits(width, height, stored.BitsPerPixel());
    if (stored.IsEmpty()) return;
    for (int y = std::max(stored.Y1, 0); y <= std::min(stored.Y2, stored.Height() - 1); ++y) {
        const int64_t ty = y + dy;
        if (ty < 0 || ty >= height) continue;
        for (int x = std::max(stored.X1, 0); x <= std::min(stored.X2, stored.Width() - 1); ++x) {
            const int64_t tx = x + dx;
            const int value = stored.GetPixel(x, y);
            if (value != 0 && tx >= 0 && tx < width) target.SetPixel(static_cast<int>(tx), static_cast<int>(ty), value);
        }
    }
    target.SyncBoundingBox();
    target.SyncFull();
}

}  // namespace

bool TZozozUdView::LoadSelectionFromStream(std::span<const uint8_t> stream, int mode) {
    // False is answered only for an unreadable stream; every readable one is applied.
    const std::optional<TIESelectionRecord> record = IEReadSelectionStream(stream);
    if (!record) return false;
    const int width = IEBitmap->GetWidth(), height = IEBitmap->GetHeight();
    TIEMask stored;
    IERestoreSelectionMask(*record, stored);
    LockUpdate();
    // The outline is kept inside the picture, as every way of making one does.
    selectionPolygon_.Points.clear();
    for (const TPoint& point : record->Points) {
        if (TIESelectionPolygon::IsSeparator(point)) selectionPolygon_.Points.push_back(point);
        else selectionPolygon_.Points.push_back(TPoint{std::clamp(point.X, 0, width), std::clamp(point.Y, 0, height)});
    }
    selectionPolygon_.SyncBox();
    selected_ = record->Selected;
    if (mode == 2) {
        // Re-anchored: the selection keeps its place over the base picture although the current
        // layer lies elsewhere.
        selectionPolygon_.Clear();
        ShiftMaskInto(stored, selectionMask_, width, height, int64_t{record->LayerPosX} - CurrentLayer().PosX,
                      int64_t{record->LayerPosY} - CurrentLayer().PosY);
    } else {
        // Mode 1 on a picture of another size moves the stored selection left or up until its last
        // column and row fit. Example: width 100, X2 119 gives dx = 100 - 119 - 1 = -20, so X2
        // becomes 99. Mode 0 keeps the position and drops bits past the edge.
        const bool otherSize = stored.Width() != width || stored.Height() != height;
        int dx = 0, dy = 0;
        if (otherSize && !stored.IsEmpty() && mode == 1) {
            if (width < stored.X2 + 1) dx = width - stored.X2 - 1;
            if (height < stored.Y2 + 1) dy = height - stored.Y2 - 1;
            selectionPolygon_.Translate(dx, dy, width, height);
        }
        ShiftMaskInto(stored, selectionMask_, width, height, dx, dy);
    }
    // A mask left empty after shifting clears the whole selection. Otherwise it is shown as
    // selected, whatever the stored flag said.
    if (selectionMask_.IsEmpty()) {
        Deselect();
    } else {
        selected_ = true;
        ShowSelection();
    }
    UnlockUpdate();
    return true;
}

// Saved selections form a stack of serialised streams.
void TZozozUdView::SaveSelection() { selectionStack_.push_back(SaveSelectionToStream()); }

void TZozozUdView::RestoreSelection(bool remove, int mode) {
    if (selectionStack_.empty()) return;
    // The top is copied before loading; with remove it is popped afterwards, and the load result
    // is not checked.
    const std::vector<uint8_t> top = selectionStack_.back();
    LoadSelectionFromStream(top, mode);
    if (remove) selectionStack_.pop_back();
}

// ---- Hit tests and gestures

TIEGrip TZozozUdView::SelectionGripAt(int x, int y, bool shift) const {
    const TIESelectionPolygon& p = selectionPolygon_;
    // Grips exist only on a visible, sizeable single rectangle, without Shift and outside a
    // rectangle drag.
    if (shift || !p.Visible || !p.Sizeable || !p.IsSingleRectangle() || rectDragInProgress_) return ieNone;
    static constexpr TIEGrip kCorners[4] = {ieTopLeft, ieTopRight, ieBottomRight, ieBottomLeft};
    // Corners are tested first, so a corner wins where its square overlaps a side.
    for (int i = 0; i < 4; ++i) {
        const int cx = BitmapToScreenX(p.Points[static_cast<size_t>(i)].X);
        const int cy = BitmapToScreenY(p.Points[static_cast<size_t>(i)].Y);
        if (std::abs(x - cx) <= GripSize && std::abs(y - cy) <= GripSize) return kCorners[i];
    }
    const int x1 = BitmapToScreenX(p.BoxX1), y1 = BitmapToScreenY(p.BoxY1);
    const int x2 = BitmapToScreenX(p.BoxX2), y2 = BitmapToScreenY(p.BoxY2);
    // A side counts as hit within 3 client pixels of its segment.
    const auto near = [x, y](int ax, int ay, int bx, int by) { return IEPointSegmentDistance(x, y, ax, ay, bx, by) < 3; };
    if (near(x1, y1, x1, y2)) return ieLeftSide;
    if (near(x2, y1, x2, y2)) return ieRightSide;
    if (near(x1, y1, x2, y1)) return ieTopSide;
    if (near(x1, y2, x2, y2)) return ieBottomSide;
    return ieNone;
}

int TZozozUdView::IsMoveSelectionPoint(int x, int y, bool shift) const {
    // 0 means the point lies in a moveable selection, -1 means it does not; Shift or a running
    // drag always gives -1.
    if (shift || selectionMask_.IsEmpty() || rectDragInProgress_ || circleDragInProgress_ || polygonInProgress_) {
        return -1;
    }
    const bool inside = selectionMask_.IsPointInside(ScreenToBitmapX(x), ScreenToBitmapY(y));
    return inside && (selectionOptions_ & iesoMoveable) ? 0 : -1;
}

void TZozozUdView::DragRectSelection(int x, int y, bool shift, bool alt) {
    AutoScrollToMouse();
    int x1 = downPoint_.x(), y1 = downPoint_.y();
    int x2 = x, y2 = y;
    if (selectionAspectRatio_ == 0) {
        // Ratio 0 gives a fixed-size box centred on the mouse. Example: FixedSelectionWidth 50 at
        // Factor 2 gives halfWidth 50, so x1 = x - 50 and x2 = x + 49.
        const int halfWidth = SaturatedRound(FixedSelectionWidth * geometry_.X.Factor) / 2;
        const int halfHeight = SaturatedRound(FixedSelectionHeight * geometry_.Y.Factor) / 2;
        x1 = x - halfWidth;
        y1 = y - halfHeight;
        x2 = x + halfWidth - 1;
        y2 = y + halfHeight - 1;
    }
    const bool keepInside = !(selectionOptions_ & iesoSizeable);
    if (shift) {
        // With Shift, the polygon added since the button went down is replaced on each move
        // instead of piling up; alt passes the constrain flag.
        if (selectionPolygon_.Count() != polygonCountAtDown_) selectionPolygon_.RemoveLastPolygon();
        SelectRect(x1, y1, x2, y2, 1, alt, keepInside);
    } else {
        SelectRect(x1, y1, x2, y2, 0, alt, keepInside);
    }
    FireSelectionEvent(OnSelectionChanging);
}

void TZozozUdView::DragCircleSelection(int x, int y, bool shift, bool alt) {
    AutoScrollToMouse();
    const int width = IEBitmap->GetWidth(), height = IEBitmap->GetHeight();
    int rx = 0, ry = 0;
    QPoint centre = downPoint_;
    if (selectionAspectRatio_ == 0) {
        centre = QPoint(x, y);
        rx = SaturatedRound(FixedSelectionWidth * geometry_.X.Factor) / 2;
        ry = SaturatedRound(FixedSelectionHeight * geometry_.Y.Factor) / 2;
    } else {
        const int dx = std::abs(x - downPoint_.x()), dy = std::abs(y - downPoint_.y());
        if (alt && selectionAspectRatio_ < 0) {
            rx = ry = std::max(dx, dy);
        } else if (selectionAspectRatio_ > 0) {
            rx = std::max(dx, dy);
            ry = SaturatedRound(rx * selectionAspectRatio_);
        } else {
            rx = dx;
            ry = dy;
        }
    }
    if (shift) {
        if (selectionPolygon_.Count() != polygonCountAtDown_) selectionPolygon_.RemoveLastPolygon();
        if (selectionPolygon_.Count() > 0) selectionPolygon_.AddSeparator();
    } else {
        selectionPolygon_.Clear();
    }
    // The radii are measured in client pixels and converted to bitmap units through InvZoom.
    const int e = SaturatedTrunc(rx * geometry_.X.InvZoom), f = SaturatedTrunc(ry * geometry_.Y.InvZoom);
    const int cx = ScreenToBitmapX(centre.x()), cy = ScreenToBitmapY(centre.y());
    // The vertex count follows the circumference of the smaller radius, with at least 50. Example:
    // e = f = 100 gives trunc(628.3) = 628 points.
    const int count = std::max(SaturatedTrunc(std::min(e, f) * 2 * std::numbers::pi), 50);
    for (int h = 0; h < count; ++h) {
        const double angle = 2 * std::numbers::pi * h / count;
        selectionPolygon_.Add(std::clamp(SaturatedRound(std::cos(angle) * e + cx), 0, width),
                              std::clamp(SaturatedRound(std::sin(angle) * f + cy), 0, height));
    }
    selected_ = true;
    ShowSelection();
    FireSelectionEvent(OnSelectionChanging);
}

void TZozozUdView::ClosePolygon(bool keepMask) {
    if (!polygonInProgress_ || lassoInProgress_) return;
    // The last point is dropped, then any trailing separators, so the closed outline ends on a
    // real vertex before EndSelect rasterises it.
    if (!selectionPolygon_.Points.empty()) selectionPolygon_.Points.pop_back();
    while (!selectionPolygon_.Points.empty() && TIESelectionPolygon::IsSeparator(selectionPolygon_.Points.back())) {
        selectionPolygon_.Points.pop_back();
    }
    selectionPolygon_.SyncBox();
    if (!keepMask) selectionMask_.Empty();
    EndSelect();
    Update();
    polygonInProgress_ = false;
    FireSelectionEvent(OnSelectionChange);
}

}  // namespace vantrel
