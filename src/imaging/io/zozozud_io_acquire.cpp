/*
 * Creates the WIA and DirectShow parameter objects on first request and accepts a bitmap acquired
 * from outside. The WIA object reports progress through WIAProgress, so setting Aborting stops a
 * scan. The DirectShow object is pointed at the view's notify window with this file's two message
 * numbers. AcquireBitmap first offers the bitmap to OnAcquireBitmap; if the handler does not take
 * it, the bitmap and params are copied into the component.
 */
#include "imaging/io/ie_direct_show.h"
#include "imaging/io/ie_wia.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {
namespace {

// The messages a view's window receives for a new video frame and for a video graph event.
constexpr uint32_t kNewFrameMessage = 0x1F59;
constexpr uint32_t kGraphEventMessage = 0x1F5A;

}  // namespace

TIEWia& TZozozUdIO::GetWIAParams() {
    if (!wia_) {
        wia_ = std::make_unique<TIEWia>();
        wia_->OnProgress = [this](TIEWia&, int percent) { return WIAProgress(percent); };
    }
    return *wia_;
}

TIEDirectShow& TZozozUdIO::GetDShowParams() {
    if (!directShow_) {
        directShow_ = std::make_unique<TIEDirectShow>();
        SyncDShowNotifyWindow();
    }
    return *directShow_;
}

void TZozozUdIO::SyncDShowNotifyWindow() {
    // Does nothing while there is no view or no DirectShow object, or when the window is already
    // set; GetDShowParams calls this as soon as it creates the object.
    if (!view_ || !directShow_ || directShow_->NotifyWindow == view_->NotifyWindow()) return;
    directShow_->SetNotifyWindow(view_->NotifyWindow(), kNewFrameMessage, kGraphEventMessage);
}

bool TZozozUdIO::WIAProgress(int percent) {
    DoProgress(percent);
    return !Aborting;
}

void TZozozUdIO::AcquireBitmap(TIEBitmap& bitmap, TIOParamsVals& params) {
    // An acquired bitmap is dropped when the component's bitmap cannot be made consistent.
    if (!MakeConsistentBitmap({})) return;
    bool handled = false;
    DoAcquireBitmap(bitmap, handled);
    if (handled) return;
    params_->Assign(params);
    bitmap_->Assign(bitmap);
    if (AutoAdjustDPI) AdjustDPI();
    Update();
}

void TZozozUdIO::DoAcquireBitmap(TIEBitmap& bitmap, bool& handled) {
    if (OnAcquireBitmap) OnAcquireBitmap(*this, bitmap, handled);
}

}  // namespace vantrel
