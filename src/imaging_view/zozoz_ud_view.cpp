// The image view's object: construction, the picture it shows, the update cycle and the events
// that are not mouse gestures.
#include "imaging_view/zozoz_ud_view.h"

#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging_view/ants_interval.h"
#include "imaging_view/ie_view_cursors.h"
#include "imaging_view/zozoz_ud_view_io_link.h"
#include "qt_support/handler_guard.h"

namespace vantrel {

// What the attached processor sees of the view.
class TZozozUdView::ProcViewLink : public TIEProcView {
public:
    // The link keeps a reference to its view; the view owns the link through procLink_, so the
    // link never outlives the view.
    explicit ProcViewLink(TZozozUdView& view) : view_(view) {}
    TIEBitmap* Picture() override { return view_.IEBitmap; }
    // With no selection this answers nullptr, even though the mask itself always exists: the
    // constructor allocates it at 1 x 1 and Update resizes it.
    TIEMask* SelectionMask() override { return view_.selected_ ? &view_.selectionMask_ : nullptr; }
    std::vector<uint8_t> SaveSelection() override { return view_.SaveSelectionToStream(); }
    // Mode 0 loads the selection as it was stored, with no moving or re-anchoring.
    void LoadSelection(const std::vector<uint8_t>& selection) override { view_.LoadSelectionFromStream(selection, 0); }
    // Update runs first, so geometry and the back buffer already follow the changed picture when
    // the OnImageChange handlers run.
    void ImageChanged() override {
        view_.Update();
        view_.ImageChange();
    }
    uint64_t PictureLayer() override { return view_.CurrentLayer().Id(); }
    // A layer id that no longer matches any layer gives nullptr rather than another layer's
    // picture.
    TIEBitmap* LayerPicture(uint64_t layer) override {
        const TIELayer* found = view_.FindLayerById(layer);
        return found ? found->Bitmap() : nullptr;
    }

private:
    TZozozUdView& view_;
};

namespace {
constexpr int kInitialControlSize = 105;
}  // namespace

// The constructor holds an update lock so that calls like Blank, which would call Update, do
// nothing while members are still being set up. The final UnlockUpdate brings the count back to 0
// and runs the single Update.
TZozozUdView::TZozozUdView(QWidget* parent)
    : TIEView(parent), ownerGiven_(parent != nullptr), transition_(std::make_unique<TIETransitionEffects>(*this)) {
    LockUpdate();
    // The start picture is 1 x 1 ie24RGB stored as ieTBitmap, which matches legacyBitmap_ = true.
    // IsEmpty is true for it.
    auto picture = std::make_unique<TIEBitmap>();
    picture->SetLocation(ieTBitmap);
    picture->Allocate(1, 1, ie24RGB);
    // The base layer owns the picture; IEBitmap is only a raw pointer to it and stays valid while
    // the layer holds it.
    IEBitmap = picture.get();
    legacyBitmap_ = true;
    auto base = std::make_unique<TIELayer>(this, std::move(picture));
    base->VisibleBox = false;
    base->Locked = true;
    layers_.push_back(std::move(base));
    geometry_.X.SetZoom(100);
    geometry_.Y.SetZoom(100);
    IELoadViewCursors();
    SetCursor(crSelectCross);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both ranges stay 0 until Update reaches SetupScrollBars.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    // Scroll bar actions and ants ticks go through RunGuarded, like every other handler this view
    // runs from the event loop.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { RunGuarded([&] { OnScrollBarAction(true, action); }); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { RunGuarded([&] { OnScrollBarAction(false, action); }); });
    resize(kInitialControlSize, kInitialControlSize);
    SetDPI(IEDefaultResolution().X, IEDefaultResolution().Y);
    antsTimer_.setInterval(kAntsInterval);
    connect(&antsTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { AntsStep(); }); });
    // This 10 x 10 buffer is only a placeholder; Update marks it dirty so it is re-rendered before
    // it is shown.
    backBuffer_ = std::make_unique<TIEBitmap>(10, 10, ie24RGB);
    selectionMask_.AllocateBits(1, 1, 1);
    // Both links exist before Blank and UnlockUpdate, since Update and the bitmap-change events
    // can reach the attached components.
    procLink_ = std::make_unique<ProcViewLink>(*this);
    ioLink_ = std::make_unique<TZozozUdViewIOLink>(*this);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    Blank();
    UnlockUpdate();
}

// The ants timer stops first so AntsStep cannot run during teardown. The navigator and the
// attached components are released while the view is still whole.
TZozozUdView::~TZozozUdView() {
    antsTimer_.stop();
    SetNavigator(nullptr);
    attachedIO_.reset();
    attachedProc_.reset();
}

// ---- Picture

TIEBitmap* TZozozUdView::GetAlphaChannel() { return IEBitmap->GetAlphaChannel(); }

bool TZozozUdView::HasAlphaChannel() { return IEBitmap->HasAlphaChannel(); }

namespace {

// b + (c - b) x a / 255, rounded: alpha 255 keeps the pixel, alpha 0 gives the background.
uint8_t BlendOver(int c, int b, int a) {
    // Integer division truncates toward zero, so negative products are rounded by mirroring. For
    // example, c=200, b=0, a=128: d=25600, (25600+127)/255=100, giving 100. For c=0, b=255, a=128:
    // d=-32640, giving 255-128=127.
    const int d = (c - b) * a;
    return static_cast<uint8_t>(b + (d >= 0 ? (d + 127) / 255 : -((-d + 127) / 255)));
}

}  // namespace

void TZozozUdView::RemoveAlphaChannel(bool merge) {
    // Only an ie24RGB picture is blended. Any other format, or merge off, just loses its alpha.
    if (merge && IEBitmap->GetPixelFormat() == ie24RGB && IEBitmap->HasAlphaChannel()) {
        const PlatformColor back = ResolveColor(Background());
        const int br = GetRValue(back), bg = GetGValue(back), bb = GetBValue(back);
        TIEBitmap& alpha = *IEBitmap->GetAlphaChannel();
        for (int y = 0; y < IEBitmap->GetHeight(); ++y) {
            // Each row's alpha is read one byte per pixel, at the same x as the colour pixel.
            TBGRPixel* row = IEBitmap->GetPPixels24(0, y);
            const uint8_t* alphaRow = alpha.GetScanLine(y);
            for (int x = 0; x < IEBitmap->GetWidth(); ++x) {
                row[x].r = BlendOver(row[x].r, br, alphaRow[x]);
                row[x].g = BlendOver(row[x].g, bg, alphaRow[x]);
                row[x].b = BlendOver(row[x].b, bb, alphaRow[x]);
            }
        }
    }
    // The alpha channel is dropped on every path, merged or not.
    IEBitmap->RemoveAlphaChannel();
    Update();
}

// Both sides must be under 2, so a 1 x 500 picture is not empty.
bool TZozozUdView::IsEmpty() const { return IEBitmap->GetWidth() < 2 && IEBitmap->GetHeight() < 2; }

void TZozozUdView::Blank() {
    IEBitmap->Fill(ResolveColor(Background()));
    IEBitmap->RemoveAlphaChannel();
    Update();
}

void TZozozUdView::ClearImage() {
    transition_->Stop();
    // The pixel format is kept unless it is ieNull, which becomes ie24RGB.
    IEBitmap->Allocate(1, 1, IEBitmap->GetPixelFormat() == ieNull ? ie24RGB : IEBitmap->GetPixelFormat());
    Blank();
}

void TZozozUdView::Assign(TZozozUdView& source) {
    IEBitmap->Assign(*source.IEBitmap);
    // This calls the base class's SetBackground, so background_.Background is not copied. Update
    // and ImageChange then run once, below.
    TIEView::SetBackground(source.Background());
    SetDPI(source.DpiX(), source.DpiY());
    Update();
    ImageChange();
}

void TZozozUdView::Assign(const TBitmap& source) {
    IEBitmap->CopyFromTBitmap(source);
    const TIEPixelFormat format = IEBitmap->GetPixelFormat();
    // Only ie1g and ie24RGB are kept; every other format is converted.
    if (format != ie1g && format != ie24RGB) IEBitmap->ConvertToPixelFormat(ie24RGB);
    Update();
    ImageChange();
}

TBitmap* TZozozUdView::GetTBitmap() { return legacyBitmap_ ? IEBitmap->GetTBitmap() : nullptr; }

void TZozozUdView::SetExternalBitmap(TIEBitmap* bitmap) {
    TIELayer& layer = CurrentLayer();
    // A null argument gives the layer a fresh, empty picture of its own, not a copy of the outside
    // one. This branch returns without an Update.
    if (!bitmap) {
        auto own = std::make_unique<TIEBitmap>();
        IEBitmap = own.get();
        layer.TakeBitmap(std::move(own));
        legacyBitmap_ = false;
        CallBitmapChangeEvents();  // attached components must let go of the outside picture
        return;
    }
    // The layer borrows the picture without owning it; legacyBitmap_ follows wherever that picture
    // is stored.
    layer.LendBitmap(bitmap);
    IEBitmap = bitmap;
    legacyBitmap_ = bitmap->Location() == ieTBitmap;
    CallBitmapChangeEvents();
    Update();
}

void TZozozUdView::SetLegacyBitmap(bool value) {
    if (value == legacyBitmap_) return;
    legacyBitmap_ = value;
    // Switching moves the picture between ieTBitmap and ieFile storage, and the attached
    // components are told about it.
    IEBitmap->SetLocation(value ? ieTBitmap : ieFile);
    CallBitmapChangeEvents();
    Update();
}

void TZozozUdView::SetBackground(TColor color) {
    TIEView::SetBackground(color);
    // background_ is the copy the background style painting reads.
    background_.Background = color;
    Update();
    ImageChange();
}

void TZozozUdView::ImageChange() {
    if (OnImageChange) OnImageChange(*this);
}

// ---- Update cycle

void TZozozUdView::UnlockUpdate() {
    // Surplus unlocks never push the count below 0. Any call that finds the count at 0 still runs
    // Update.
    if (updateLockCount_ > 0) --updateLockCount_;
    if (updateLockCount_ == 0) Update();
}

// This answers the locks still held; only reaching 0 repaints.
int TZozozUdView::UnlockPaint() {
    if (paintLockCount_ > 0) --paintLockCount_;
    if (paintLockCount_ == 0) Update();
    return paintLockCount_;
}

// Like UnlockPaint but never repaints.
int TZozozUdView::DecPaintLock() {
    if (paintLockCount_ > 0) --paintLockCount_;
    return paintLockCount_;
}

bool TZozozUdView::HasParentWindow() const { return parentWidget() != nullptr || isVisible(); }

// A view with no parent that is not shown answers a nominal 50 x 50 client.
int TZozozUdView::GetViewWidth() const { return HasParentWindow() ? viewport()->width() : 50; }

int TZozozUdView::GetViewHeight() const { return HasParentWindow() ? viewport()->height() : 50; }

void TZozozUdView::SetCenter(bool value) {
    if (value == center_) return;
    center_ = value;
    Update();
}

void TZozozUdView::SyncLayers() {
    TIELayer& base = *layers_.front();
    // Sizes come from the base layer (front), not the current one. A layer without a bitmap gives
    // 0.
    geometry_.X.BitmapSize = base.Bitmap() ? base.Bitmap()->GetWidth() : 0;
    geometry_.Y.BitmapSize = base.Bitmap() ? base.Bitmap()->GetHeight() : 0;
}

void TZozozUdView::SyncAxisSizes() {
    geometry_.X.ViewSize = GetViewWidth();
    geometry_.Y.ViewSize = GetViewHeight();
    geometry_.X.ControlSize = width();
    geometry_.Y.ControlSize = height();
}

void TZozozUdView::Update() {
    if (updateLockCount_ > 0) return;
    updating_ = true;
    SyncLayers();
    SyncAxisSizes();
    // The larger of the two axis zooms decides whether the current zoom is allowed.
    if (!ZoomAllowed(std::max(ZoomX(), ZoomY()))) {
        // A larger picture at a zoom chosen for a small one: back to 100 % rather than tables
        // and coordinates beyond their range.
        geometry_.X.SetZoom(100);
        geometry_.Y.SetZoom(100);
    }
    // Auto zoom is skipped while the base picture has a zero side, avoiding a fit to nothing.
    if ((autoFit_ || autoStretch_ || autoShrink_) && geometry_.X.BitmapSize != 0 && geometry_.Y.BitmapSize != 0) {
        ApplyAutoZoom();
    }
    const int width = IEBitmap->GetWidth(), height = IEBitmap->GetHeight();
    // The selection mask follows the picture size. A selection is dropped when the picture grew
    // past the mask in either direction.
    if (width != lastBitmapWidth_ || height != lastBitmapHeight_) {
        lastBitmapWidth_ = width;
        lastBitmapHeight_ = height;
        if (selectionMask_.Width() != width || selectionMask_.Height() != height) {
            if (selected_ && (selectionMask_.Width() < width || selectionMask_.Height() < height)) Deselect();
            selectionMask_.AllocateBits(width, height, 1);
        }
        if (IEBitmap->HasAlphaChannel()) {
            TIEBitmap& alpha = *IEBitmap->GetAlphaChannel();
            // An alpha channel of the wrong size is remade as an ie8g plane filled with 255, fully
            // opaque.
            if (alpha.GetWidth() != width || alpha.GetHeight() != height) {
                alpha.Allocate(width, height, ie8g);
                alpha.Fill(255);
            }
        }
    }
    // The client size is taken before the scroll bars are set up, so a change caused by bars
    // appearing or vanishing can be detected.
    const int clientWidth = GetViewWidth(), clientHeight = GetViewHeight();
    UpdateLimits();
    int maxX = 0, maxY = 0;
    GetMaxViewXY(maxX, maxY);
    const int oldX = geometry_.X.View, oldY = geometry_.Y.View;
    // The scroll position is clamped to the new limits. For example, View 500 with maxX 300
    // becomes 300, and ViewChange(0) fires only when a value actually moved.
    geometry_.X.View = std::clamp(geometry_.X.View, 0, maxX);
    geometry_.Y.View = std::clamp(geometry_.Y.View, 0, maxY);
    if (oldX != geometry_.X.View || oldY != geometry_.Y.View) ViewChange(0);
    if (HasParentWindow()) {
        SetupScrollBars();
        // When the scroll bars changed the client size, Update runs once more. updateReentered_
        // allows only one nested pass.
        if ((clientWidth != GetViewWidth() || clientHeight != GetViewHeight()) && !updateReentered_) {
            updateReentered_ = true;
            Update();
            updateReentered_ = false;
        }
    }
    // Sizes and limits are recomputed after the scroll bars settle; the origin, coordinate tables
    // and layer rectangles depend on them.
    SyncAxisSizes();
    UpdateLimits();
    UpdateViewOrigin();
    UpdateCoordTables();
    PlaceLayers();
    backBufferDirty_ = true;
    if (HasParentWindow()) viewport()->update();
    // The navigator repaints its own view, then takes the visible part of this one.
    if (navigator_) {
        navigator_->Update();
        SyncNavigator();
    }
    updating_ = false;
}

void TZozozUdView::UpdateLimits() {
    geometry_.X.UpdateLimits(center_);
    geometry_.Y.UpdateLimits(center_);
}

void TZozozUdView::UpdateViewOrigin() {
    geometry_.X.UpdateViewOrigin();
    geometry_.Y.UpdateViewOrigin();
}

void TZozozUdView::UpdateCoordTables() { geometry_.UpdateCoordTables(); }

void TZozozUdView::PostUpdate() {
    // The call is queued, so Update runs later in the event loop of the view's thread, not in the
    // caller's.
    QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { Update(); }); }, Qt::QueuedConnection);
}

void TZozozUdView::PostProgress(int percent) {
    QMetaObject::invokeMethod(
        this, [this, percent] { if (OnProgress) RunGuarded([&] { OnProgress(*this, percent); }); },
        Qt::QueuedConnection);
}

void TZozozUdView::PostFinishWork() {
    QMetaObject::invokeMethod(
        this, [this] { if (OnFinishWork) RunGuarded([&] { OnFinishWork(*this); }); }, Qt::QueuedConnection);
}

// The attached components' events reach the view's handlers as they are at the time of the event.
template <typename Component>
void TZozozUdView::RelayEvents(Component& component) {
    // The lambdas read the view's handlers each time an event fires, so a handler replaced later
    // is still reached.
    component.OnProgress = [this](Component&, int percent) {
        if (OnProgress) OnProgress(*this, percent);
    };
    component.OnFinishWork = [this](Component&) {
        if (OnFinishWork) OnFinishWork(*this);
    };
}

TZozozUdProc& TZozozUdView::GetAttachedProc() {
    // The processor is created on first use and linked through procLink_. Later calls answer the
    // same object.
    if (!attachedProc_) {
        attachedProc_ = std::make_unique<TZozozUdProc>();
        attachedProc_->SetAttachedView(procLink_.get());
        RelayEvents(*attachedProc_);
    }
    return *attachedProc_;
}

TZozozUdIO& TZozozUdView::GetAttachedIO() {
    if (!attachedIO_) {
        attachedIO_ = std::make_unique<TZozozUdIO>();
        // The file component attaches to ioLink_, the view's TIEIOView side.
        attachedIO_->SetAttachedZozozUd(&IOLink());
        RelayEvents(*attachedIO_);
    }
    return *attachedIO_;
}

TIEIOView& TZozozUdView::IOLink() { return *ioLink_; }

void TZozozUdView::CallBitmapChangeEvents() {
    // The processor hears about the bitmap change before the base class runs its own bitmap-change
    // events.
    if (attachedProc_) attachedProc_->OnViewBitmapChange(false);
    TIEView::CallBitmapChangeEvents();
}

// ---- Widget events

void TZozozUdView::resizeEvent(QResizeEvent* event) {
    TIEView::resizeEvent(event);
    RunGuarded([this] { transition_->Stop(); });
    // During an Update (updating_), the resize does not start another Update.
    if (!updating_) RunGuarded([this] { Update(); });
}

void TZozozUdView::focusInEvent(QFocusEvent* event) {
    TIEView::focusInEvent(event);
    // The whole viewport is repainted on each focus change; focusOutEvent below does the same.
    viewport()->update();
}

void TZozozUdView::focusOutEvent(QFocusEvent* event) {
    TIEView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace vantrel
