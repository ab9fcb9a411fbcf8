/*
 * Adapts the image view to the interface that a file component uses. Picture, colour, resolution,
 * progress and event calls pass straight to the view. ImageChanged, ReplaceLayers and CopyLayers
 * add their own steps. From an I/O thread, the repaint is queued onto the view's own thread, and
 * only when the view has a parent window. ReplaceLayers rebuilds the layer stack from loaded
 * records under an update lock. CopyLayers works the other way: it flattens the stack into the
 * given bitmap and returns one record per layer, with each picture at the size the layer is drawn.
 */
#include "imaging_view/zozoz_ud_view_io_link.h"

#include <utility>

#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_resample.h"
#include "imaging_view/zozoz_ud_view.h"
#include "qt_support/handler_guard.h"

namespace vantrel {
namespace {

// The layer's picture at the size the view draws it.
std::unique_ptr<TIEBitmap> PictureAtDrawnSize(const TIELayer& layer) {
    // The layer must have a bitmap, because it is dereferenced without a check.
    TIEBitmap& source = *layer.Bitmap();
    auto copy = std::make_unique<TIEBitmap>();
    // When the drawn size equals the stored size, a plain copy is enough. Otherwise a
    // nearest-neighbour resample is done: a 100x50 picture drawn at 200x100 turns each source
    // pixel into a 2x2 block.
    if (layer.GetWidth() == source.GetWidth() && layer.GetHeight() == source.GetHeight()) {
        copy->Assign(source);
        return copy;
    }
    copy->Allocate(layer.GetWidth(), layer.GetHeight(), source.GetPixelFormat());
    IEResampleNearest(source, *copy);
    // When the source has an alpha channel, that channel is resampled by its own call into the
    // copy's alpha channel.
    if (source.HasAlphaChannel()) IEResampleNearest(*source.GetAlphaChannel(), *copy->GetAlphaChannel());
    return copy;
}

// Copies the position, transparency, name and flags of a loaded record onto a view layer. The
// picture is left to the caller.
void TakeSettings(TIELayer& layer, const TIEPSDLayer& record) {
    layer.PosX = record.PosX;
    layer.PosY = record.PosY;
    layer.Transparency = record.Transparency;
    layer.Name = record.Name;
    layer.Visible = record.Visible;
    layer.Cropped = record.Cropped;
    layer.IsMask = record.IsMask;
}

}  // namespace

TIEBitmap* TZozozUdViewIOLink::Picture() { return view_.IEBitmap; }

PlatformColor TZozozUdViewIOLink::Background() { return ResolveColor(view_.Background()); }

int32_t TZozozUdViewIOLink::DpiX() { return view_.DpiX(); }

int32_t TZozozUdViewIOLink::DpiY() { return view_.DpiY(); }

void TZozozUdViewIOLink::SetDpiX(int32_t value) { view_.SetDpiX(value); }

void TZozozUdViewIOLink::SetDpiY(int32_t value) { view_.SetDpiY(value); }

// A call from the view's own thread repaints at once. A call from the I/O thread is posted with
// Qt::QueuedConnection, because widgets may only be touched from their own thread.
void TZozozUdViewIOLink::ImageChanged(bool fromIOThread) {
    if (!fromIOThread) {
        view_.Update();
        view_.ImageChange();
        return;
    }
    if (!view_.HasParentWindow()) return;
    // The view is the context object, so Qt drops the queued call if the view is destroyed before
    // it runs.
    QMetaObject::invokeMethod(
        &view_, [view = &view_] { RunGuarded([view] { view->Update(); view->ImageChange(); }); }, Qt::QueuedConnection);
}

void TZozozUdViewIOLink::PostProgress(int percent) { view_.PostProgress(percent); }

void TZozozUdViewIOLink::PostFinishWork() { view_.PostFinishWork(); }

// The view's callback also receives a context pointer, the view and an int flag. The wrapper
// discards the extras and turns the flag into a bool. This link object is passed as the
// registration's owner.
TIEIOView::THandle TZozozUdViewIOLink::RegisterBitmapChange(std::function<void(bool destroying)> handler) {
    return view_.RegisterBitmapChange(
        [handler = std::move(handler)](void*, TIEView&, int destroying) { handler(destroying != 0); }, this);
}

void TZozozUdViewIOLink::UnregisterBitmapChange(THandle handle) { view_.UnregisterBitmapChange(handle); }

// RemoveAllLayers leaves one reset layer. Record 0 fills that layer, and each later record gets a
// fresh layer from AddLayer. An empty vector therefore leaves a single blank layer.
void TZozozUdViewIOLink::ReplaceLayers(std::vector<TIEPSDLayer>& layers, TSize canvas) {
    view_.LockUpdate();
    view_.RemoveAllLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (i > 0) view_.AddLayer();
        TIELayer& layer = view_.GetLayer(static_cast<int>(i));
        // A record without a bitmap keeps the blank picture that the layer already has.
        if (layers[i].Bitmap) layer.Bitmap()->Assign(*layers[i].Bitmap);
        TakeSettings(layer, layers[i]);
    }
    view_.SetLayersCanvas(QSize(canvas.cx, canvas.cy));
    view_.UnlockUpdate();
}

// An empty QSize clears the canvas, the same value that RemoveAllLayers sets.
void TZozozUdViewIOLink::ForgetLayersCanvas() { view_.SetLayersCanvas(QSize()); }

std::vector<TIEPSDLayer> TZozozUdViewIOLink::CopyLayers(TIEBitmap& flattened) {
    view_.DrawLayersTo(flattened);
    // The records follow the view's layer indices in order.
    std::vector<TIEPSDLayer> copies(static_cast<size_t>(view_.LayersCount()));
    for (size_t i = 0; i < copies.size(); ++i) {
        const TIELayer& layer = view_.GetLayer(static_cast<int>(i));
        TIEPSDLayer& copy = copies[i];
        copy.Bitmap = PictureAtDrawnSize(layer);
        copy.PosX = layer.PosX;
        copy.PosY = layer.PosY;
        // The layer holds transparency as an int, so it is clamped before being narrowed to a
        // byte. For example, 300 becomes 255 and -5 becomes 0.
        copy.Transparency = static_cast<uint8_t>(std::clamp(layer.Transparency, 0, 255));
        copy.Name = layer.Name;
        copy.Visible = layer.Visible;
        copy.Cropped = layer.Cropped;
        copy.IsMask = layer.IsMask;
    }
    return copies;
}

// The view itself stands for its window: nothing sends video notices on this platform.
uintptr_t TZozozUdViewIOLink::NotifyWindow() { return reinterpret_cast<uintptr_t>(&view_); }

}  // namespace vantrel
