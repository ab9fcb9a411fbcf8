// The image view's zoom, scrolling, scroll bars, mouse wheel, fitting, coordinate conversions
// and navigator link.
#include <algorithm>

#include <QScrollBar>
#include <QWheelEvent>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/saturated_int.h"
#include "imaging_view/ie_scroll_bars.h"
#include "imaging_view/ie_view_unit.h"
#include "imaging_view/zoom_steps.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

namespace {
// Windows-style bars: positions 0..65535 with a page; Qt's maximum is the last thumb position.
constexpr int kScrollRange = 65536;
}  // namespace

// A zoom is allowed only when it is positive and the picture's longer side, scaled by it, stays
// within kMaxZoomedSide; a 4000 by 3000 picture at 250% gives a widest side of 10000.
bool TZozozUdView::ZoomAllowed(double percent) const {
    const double widest = std::max(geometry_.X.BitmapSize, geometry_.Y.BitmapSize) * (percent / 100);
    return percent > 0 && widest <= kMaxZoomedSide;
}

// The ants countdown restarts on every call, but the zoom filter countdown starts only when
// DelayZoomFilter is set, a resampling filter is chosen and the previous zoom was not 100% on the
// checked axes.
void TZozozUdView::StartDelayCountdowns(bool zoomWasNatural) {
    if (DelayZoomFilter && zoomFilter_ != rfNone && !zoomWasNatural) zoomFilterCountdown_ = kZoomFilterDelayTicks;
    antsCountdown_ = kAntsDelayTicks;
}

// WriteZoomX and WriteZoomY below take the same path through WriteZoomAxes but leave the other
// axis untouched.
void TZozozUdView::WriteZoom(double percent) { WriteZoomAxes(percent, true, true); }

void TZozozUdView::WriteZoomX(double percent) { WriteZoomAxes(percent, true, false); }

void TZozozUdView::WriteZoomY(double percent) { WriteZoomAxes(percent, false, true); }

void TZozozUdView::WriteZoomAxes(double percent, bool x, bool y) {
    if (percent <= 0 || !ZoomAllowed(percent)) return;
    // Nothing happens when every requested axis already has this zoom, so repeated writes do not
    // repaint or raise OnViewChange.
    if ((!x || percent == geometry_.X.Zoom) && (!y || percent == geometry_.Y.Zoom)) return;
    // Axes that are not being changed count as natural, so a zoom on X alone depends only on X's
    // previous zoom.
    const bool natural = (!x || geometry_.X.Zoom == 100) && (!y || geometry_.Y.Zoom == 100);
    StartDelayCountdowns(natural);
    LockPaint();
    if (x && y) SetZoom(percent);
    else if (x) SetZoomX(percent);
    else SetZoomY(percent);
    // The new zoom is stored before the origin and coordinate tables are rebuilt, and the paint
    // lock is released only after that, so the following Paint sees a consistent geometry.
    Update();
    Update();
    UpdateViewOrigin();
    UpdateCoordTables();
    DecPaintLock();
    Paint();
    // Zoom changes report 1 to ViewChange, while scrolling through SetViewXY reports 0.
    ViewChange(1);
}

void TZozozUdView::SetZoom(double percent) {
    SetZoomX(percent);
    SetZoomY(percent);
}

void TZozozUdView::SetZoomX(double percent) {
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    // The origin comes from centring at the new percent, while the bound is read before the zoom
    // is stored; max(maxX, 0) keeps the clamp's upper bound from falling below its lower bound.
    geometry_.X.View = std::clamp(geometry_.X.CentredOrigin(percent), 0, std::max(maxX, 0));
    geometry_.X.SetZoom(percent);
}

void TZozozUdView::SetZoomY(double percent) {
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    geometry_.Y.View = std::clamp(geometry_.Y.CentredOrigin(percent), 0, std::max(maxY, 0));
    geometry_.Y.SetZoom(percent);
}

void TZozozUdView::ZoomAt(int x, int y, bool centre, double percent) {
    LockPaint();
    // The picture point under (x, y) is taken before the zoom changes, since the conversion
    // depends on the current zoom and origin.
    const int bx = ScreenToBitmapX(x), by = ScreenToBitmapY(y);
    WriteZoom(percent);
    const double zf = ZoomX() / 100;
    // Centring puts that point in the middle of the client area: at 300% with the point at picture
    // x 200 and a view 800 wide, the origin becomes 600 - 400 = 200.
    if (centre) {
        SetViewXY(SaturatedTrunc(bx * zf - GetViewWidth() / 2), SaturatedTrunc(by * zf - GetViewHeight() / 2));
    } else {
        // Otherwise the point stays under the cursor, with one zoomed pixel added: picture x 200
        // at 300% under client x 150 gives 600 - 150 + 3 = 453.
        SetViewXY(SaturatedTrunc(bx * zf - x + zf), SaturatedTrunc(by * zf - y + zf));
    }
    UnlockPaint();
    UpdateViewOrigin();
    UpdateCoordTables();
    ViewChange(1);
}

void TZozozUdView::SetViewXY(int x, int y) {
    // The first check skips work for an unchanged request, and the second catches requests that
    // clamping turns back into the current origin.
    if (x == geometry_.X.View && y == geometry_.Y.View) return;
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    x = std::clamp(x, 0, maxX);
    y = std::clamp(y, 0, maxY);
    if (x == geometry_.X.View && y == geometry_.Y.View) return;
    StartDelayCountdowns(geometry_.X.Zoom == 100 && geometry_.Y.Zoom == 100);
    geometry_.X.View = x;
    geometry_.Y.View = y;
    UpdateViewOrigin();
    UpdateCoordTables();
    PlaceLayers();
    backBufferDirty_ = true;
    Paint();
    ViewChange(0);
    // settingScrollBars_ makes scrollContentsBy ignore the callbacks these setValue calls raise,
    // so the origin is not written back through the bar's coarser units.
    settingScrollBars_ = true;
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) {
        // Bar values are origin pixels divided by the scale from SetupScrollBar; with a scale of
        // 0.05, origin 300 becomes 6000.
        horizontalScrollBar()->setValue(SaturatedTrunc(x / horzScrollScale_));
    }
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) {
        verticalScrollBar()->setValue(SaturatedTrunc(y / vertScrollScale_));
    }
    settingScrollBars_ = false;
}

// ---- Fitting

void TZozozUdView::GetFitMargins(bool frameX, bool frameY, int& mx, int& my) const {
    const TIEViewUnit& unit = IEViewUnit();
    // Cropped backgrounds use the unit's edge size and the shadowed crop a fixed 5 pixels,
    // whatever the frame flags say.
    if (background_.Style == iebsCropped) {
        mx = unit.EdgeWidth;
        my = unit.EdgeHeight;
        return;
    }
    if (background_.Style == iebsCropShadow) {
        mx = my = 5;
        return;
    }
    const auto frame = [this](int edge, int border) { return BorderStyle() == bsNone ? 0 : (Ctl3D() ? edge : border); };
    // With a frame the margin is nothing for bsNone, else the 3D edge or the plain border; without
    // one it is half the gap between the widget and its view area.
    mx = frameX ? frame(unit.EdgeWidth, unit.BorderWidth) : (width() - GetViewWidth()) / 2;
    my = frameY ? frame(unit.EdgeHeight, unit.BorderHeight) : (height() - GetViewHeight()) / 2;
}

double TZozozUdView::GetFitZoom() const {
    int mx = 0, my = 0;
    GetFitMargins(true, true, mx, my);
    const double zoom = IEFitZoom(geometry_.X.BitmapSize, geometry_.Y.BitmapSize, width() - 2 * mx, height() - 2 * my);
    // 100% is returned whenever IEFitZoom gives no positive zoom.
    return zoom > 0 ? zoom : 100;
}

void TZozozUdView::Fit() {
    // An empty picture leaves zoom and scroll bars untouched.
    if (geometry_.X.BitmapSize == 0 || geometry_.Y.BitmapSize == 0) return;
    // Both bars are switched off before the zoom is computed, since the fit uses the whole widget
    // size.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WriteZoom(GetFitZoom());
}

void TZozozUdView::ApplyAutoZoom() {
    int mx = 0, my = 0;
    GetFitMargins(false, false, mx, my);
    const int availWidth = GetViewWidth() - 2 * mx, availHeight = GetViewHeight() - 2 * my;
    const int bw = geometry_.X.BitmapSize, bh = geometry_.Y.BitmapSize;
    double zoom = 100;
    // A picture smaller than 2 by 2 stays at 100%, and shrinking or stretching is enabled whenever
    // autoFit_ is set.
    if (bw >= 2 || bh >= 2) {
        zoom = IEAutoZoom(bw, bh, availWidth, availHeight, autoShrink_ || autoFit_, autoStretch_ || autoFit_,
                          GetFitZoom());
    }
    // The zoom is kept at 1% or more, and a zoom too large for ZoomAllowed falls back to 100%.
    zoom = std::max(zoom, 1.0);
    if (!ZoomAllowed(zoom)) zoom = 100;
    // Both zooms are stored directly rather than through WriteZoomAxes, so the origin is not
    // recentred and no countdown starts.
    geometry_.X.SetZoom(zoom);
    geometry_.Y.SetZoom(zoom);
    UpdateLimits();
    UpdateViewOrigin();
    UpdateCoordTables();
    ViewChange(1);
    // Both countdowns are cleared so automatic zooming never postpones the zoom filter or the
    // ants.
    zoomFilterCountdown_ = antsCountdown_ = 0;
}

void TZozozUdView::SetAutoFit(bool value) {
    // Each of these setters only stores its flag; Update then applies the automatic zoom again.
    autoFit_ = value;
    Update();
}

void TZozozUdView::SetAutoStretch(bool value) {
    autoStretch_ = value;
    Update();
}

void TZozozUdView::SetAutoShrink(bool value) {
    autoShrink_ = value;
    Update();
}

void TZozozUdView::ZoomSelection(bool keepAspect) {
    if (!selected_) return;
    const int x1 = SelX1(), y1 = SelY1(), x2 = SelX2(), y2 = SelY2();
    // A selection must start at non-negative coordinates and be at least 2 by 2 pixels, else
    // nothing changes.
    if (x1 < 0 || y1 < 0 || x2 - x1 + 1 < 2 || y2 - y1 + 1 < 2) return;
    // The corners are read before Deselect runs.
    Deselect();
    const int g = x2 - x1 + 1, h = y2 - y1 + 1;
    if (keepAspect) {
        // With the aspect kept, the smaller ratio wins: an 800 by 600 widget and a 200 by 100
        // selection give min(600, 400) = 400%.
        WriteZoom(std::min(height() / (h / 100.0), width() / (g / 100.0)));
    } else {
        WriteZoomX(width() / (g / 100.0));
        WriteZoomY(height() / (h / 100.0));
    }
    // The origin puts the zoomed selection in the middle: at 400% a selection from x 100 in a view
    // 800 wide gives 400 - (800 - 800) / 2 = 400.
    SetViewXY(SaturatedTrunc(x1 * ZoomX() / 100) - (GetViewWidth() - SaturatedTrunc(g * ZoomX() / 100)) / 2,
              SaturatedTrunc(y1 * ZoomY() / 100) - (GetViewHeight() - SaturatedTrunc(h * ZoomY() / 100)) / 2);
}

// ---- Scroll bars

void TZozozUdView::SetScrollBars(TScrollStyle value) {
    scrollBars_ = value;
    // Bars left out of the style are switched off here; turning bars on is left to the Update that
    // follows.
    if (value != ssVertical && value != ssBoth) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (value != ssHorizontal && value != ssBoth) setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Update();
}

void TZozozUdView::SetupScrollBars() {
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) SetupScrollBar(true, maxX);
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) SetupScrollBar(false, maxY);
}

void TZozozUdView::SetupScrollBar(bool horizontal, int maxOrigin) {
    const Qt::Orientation orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
    // A bar is hidden when the view cannot scroll along its axis.
    if (maxOrigin < 1) {
        IEShowScrollBar(*this, orientation, false);
        return;
    }
    const int viewSize = horizontal ? GetViewWidth() : GetViewHeight();
    // The scale is origin pixels per bar unit: a view 800 wide with a maximum origin of 2400 spans
    // 3200 pixels, so the scale is 3200 / 65536, about 0.049.
    const double scale = (viewSize + maxOrigin) / static_cast<double>(kScrollRange);
    // That example gives a page of 16384 units and a range of 0 to 49152, with a single step of 20
    // units, about one pixel.
    const int page = std::clamp(SaturatedTrunc(viewSize / scale), 1, kScrollRange);
    const int origin = horizontal ? ViewX() : ViewY();
    (horizontal ? horzScrollScale_ : vertScrollScale_) = scale;
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    settingScrollBars_ = true;
    IESetScrollRange(*this, orientation, 0, kScrollRange - page);
    IESetScrollPage(*this, orientation, page);
    bar->setSingleStep(std::max(1, SaturatedTrunc(1 / scale)));
    bar->setTracking((horizontal ? HorzScrollParams : VertScrollParams).Tracking);
    IESetScrollPos(*this, orientation, SaturatedTrunc(origin / scale));
    settingScrollBars_ = false;
    IEShowScrollBar(*this, orientation, true);
}

void TZozozUdView::scrollContentsBy(int dx, int dy) {
    // Ignored while the view itself is positioning the bars; otherwise the bar's value times the
    // scale becomes the new origin.
    if (settingScrollBars_) return;
    RunGuarded([&] {
        if (dx != 0) SetViewX(SaturatedTrunc(horizontalScrollBar()->value() * horzScrollScale_));
        if (dy != 0) SetViewY(SaturatedTrunc(verticalScrollBar()->value() * vertScrollScale_));
    });
}

// Arrow, page and end clicks move by the view's own steps: one picture pixel (at least one
// client pixel) per line, one client size per page, unless the bar's parameters say otherwise.
void TZozozUdView::OnScrollBarAction(bool horizontal, int action) {
    const TIEViewAxis& axis = horizontal ? geometry_.X : geometry_.Y;
    const TIEScrollBarParams& params = horizontal ? HorzScrollParams : VertScrollParams;
    // The line unit is one picture pixel in client pixels, never below 1, and a step of -1 in the
    // parameters means the default.
    const int unit = std::max(SaturatedTrunc(axis.Factor), 1);
    const int line = unit * (params.LineStep == -1 ? 1 : params.LineStep);
    const int page = params.PageStep == -1 ? axis.ViewSize : unit * params.PageStep;
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    int origin = axis.View;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: origin += line; break;
        case QAbstractSlider::SliderSingleStepSub: origin -= line; break;
        case QAbstractSlider::SliderPageStepAdd: origin += page; break;
        case QAbstractSlider::SliderPageStepSub: origin -= page; break;
        case QAbstractSlider::SliderToMinimum: origin = 0; break;
        case QAbstractSlider::SliderToMaximum: origin = horizontal ? maxX : maxY; break;
        // Slider moves and other actions are left to Qt and scrollContentsBy.
        default: return;
    }
    if (horizontal) SetViewX(origin);
    else SetViewY(origin);
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Qt has already moved the slider position by its own step when this action arrives, so the
    // position is reset to the bar's value to make the view's step the one that counts.
    bar->setSliderPosition(bar->value());
}

// ---- Mouse wheel

void TZozozUdView::wheelEvent(QWheelEvent* event) {
    const QPoint position = event->position().toPoint();
    // The vertical wheel delta is used when present, else the horizontal one.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta != 0) {
        RunGuarded([&] {
            HandleWheel(delta, position.x(), event->modifiers().testFlag(Qt::ControlModifier), position.y());
        });
    }
    // The event is accepted even with no delta, so it does not reach the parent widget.
    event->accept();
}

void TZozozUdView::HandleWheel(int delta, int x, bool ctrl, int y) {
    const TIEMouseWheelParams& params = MouseWheelParams;
    // Action 0 turns the wheel off, and an automatically fitted view never scrolls or zooms by the
    // wheel.
    if (params.Action == 0 || autoFit_) return;
    // Turning the wheel away from the user (positive delta) gives -1, which InvertDirection can
    // flip.
    int direction = delta > 0 ? -1 : 1;
    if (params.InvertDirection) direction = -direction;
    if (params.Action == 1) {
        int maxX = 0, maxY = 0;
        GetMaxViewXY(maxX, maxY);
        // Ctrl scrolls sideways, and so does any wheel turn when only the horizontal origin can
        // move.
        const bool horizontal = ctrl || (maxX > 0 && maxY == 0);
        const TIEViewAxis& axis = horizontal ? geometry_.X : geometry_.Y;
        // Variation 0 moves Value picture pixels; any other Variation moves Value percent of the
        // view, so 10 on a view 600 high gives 60 pixels, never less than 1.
        const int step = params.Variation == 0
                             ? direction * params.Value * std::max(SaturatedTrunc(axis.Factor), 1)
                             : direction * std::max(SaturatedRound(axis.ViewSize * params.Value / 100.0), 1);
        if (horizontal) SetViewX(axis.View + step);
        else SetViewY(axis.View + step);
        return;
    }
    if (params.Action != 2) return;
    double zoom = IEWheelZoom(ZoomX(), direction, params.Variation, params.Value);
    // OnZoomIn or OnZoomOut receive the zoom before it is applied; an unchanged zoom raises
    // neither.
    if (zoom > ZoomX() && OnZoomIn) OnZoomIn(*this, zoom);
    else if (zoom < ZoomX() && OnZoomOut) OnZoomOut(*this, zoom);
    // ZoomPosition keeps the picture point under the cursor in place while zooming.
    if (params.ZoomPosition) ZoomAt(x, y, false, zoom);
    else WriteZoom(zoom);
}

// ---- Coordinates

int TZozozUdView::ScreenToBitmapX(int x) const { return layers_[currentLayer_]->ScreenToBitmapX(geometry_, x); }

// Every conversion goes through the current layer with the shared geometry, so the same point maps
// differently when another layer is current.
int TZozozUdView::ScreenToBitmapY(int y) const { return layers_[currentLayer_]->ScreenToBitmapY(geometry_, y); }

int TZozozUdView::BitmapToScreenX(int x) const { return layers_[currentLayer_]->BitmapToScreenX(geometry_, x); }

int TZozozUdView::BitmapToScreenY(int y) const { return layers_[currentLayer_]->BitmapToScreenY(geometry_, y); }

void TZozozUdView::ViewChange(int change) {
    // Any change to the view, whether zoom or scroll, also moves the navigator's selection.
    if (OnViewChange) OnViewChange(*this, change);
    if (navigator_) SyncNavigator();
}

// ---- Navigator

void TZozozUdView::SetNavigator(TZozozUdView* navigator) {
    // An earlier navigator is fully detached first: its destroyed handler, bitmap listener,
    // selection callback and shared bitmap.
    if (navigator_) {
        disconnect(navigator_, &QObject::destroyed, this, nullptr);
        UnregisterBitmapChange(navigatorListener_);
        navigator_->OnSelectionChanging = nullptr;
        navigator_->SetExternalBitmap(nullptr);
        navigator_ = nullptr;
    }
    if (!navigator) return;
    navigator_ = navigator;
    // The navigator fits the whole picture and shows this view's visible area as a moveable
    // selection in picture coordinates.
    navigator->SetAutoFit(true);
    navigator->SetMouseInteract(miSelect);
    navigator->SelectionBase = iesbBitmap;
    navigator->SetSelectionOptions(iesoMoveable | iesoCanScroll);
    navigator->SetExternalBitmap(IEBitmap);
    // Moving that selection scrolls this view.
    navigator->OnSelectionChanging = [this](TZozozUdView&) { SyncFromNavigator(); };
    // The navigator shows this view's picture without owning it: it follows every replacement.
    navigatorListener_ = RegisterBitmapChange(
        [](void* owner, TIEView& view, int destroying) {
            auto* self = static_cast<TZozozUdView*>(&view);
            // The listener acts only while the navigator it was registered for is still the
            // current one, and not while the picture is being destroyed.
            if (destroying == 0 && self->navigator_ == owner) self->navigator_->SetExternalBitmap(self->IEBitmap);
        },
        navigator);
    // If the navigator is destroyed first, the listener is removed and the pointer cleared so
    // nothing reaches the dead widget.
    connect(navigator, &QObject::destroyed, this, [this] {
        UnregisterBitmapChange(navigatorListener_);
        navigator_ = nullptr;
    });
    SyncNavigator();
}

void TZozozUdView::SyncNavigator() {
    if (!navigator_ || navigatorSyncing_) return;
    // navigatorSyncing_ breaks the loop between the two views: if Select raises
    // OnSelectionChanging, SyncFromNavigator returns at once.
    navigatorSyncing_ = true;
    // The visible client rectangle is converted to picture coordinates, and its size fixes the
    // navigator selection's size.
    const int x1 = ScreenToBitmapX(OffsetX()), y1 = ScreenToBitmapY(OffsetY());
    const int x2 = ScreenToBitmapX(OffsetX() + ExtentX()), y2 = ScreenToBitmapY(OffsetY() + ExtentY());
    navigator_->FixedSelectionWidth = x2 - x1;
    navigator_->FixedSelectionHeight = y2 - y1;
    navigator_->SetSelectionAspectRatio(0);
    navigator_->Select(x1, y1, x2, y2, 0);
    navigatorSyncing_ = false;
}

void TZozozUdView::SyncFromNavigator() {
    if (!navigator_ || navigatorSyncing_) return;
    navigatorSyncing_ = true;
    // The selection's top-left corner times the zoom becomes this view's origin, and the flag
    // stops the ViewChange this raises from moving the navigator's selection during the drag.
    SetViewXY(SaturatedRound(navigator_->SelX1() * ZoomX() / 100), SaturatedRound(navigator_->SelY1() * ZoomX() / 100));
    navigatorSyncing_ = false;
}

}  // namespace vantrel
