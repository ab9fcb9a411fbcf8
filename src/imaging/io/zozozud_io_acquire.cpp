#include "imaging/io/ie_direct_show.h"
#include "imaging/io/ie_wia.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

TIEWia& TZozozUdIO::GetWIAParams() {
    if (!wia_) {
        wia_ = std::make_unique<TIEWia>();
        wia_->OnProgress = [this](TIEWia&, int percent) { return WIAProgress(percent); };
    }
    return *wia_;
}

TIEDirectShow& TZozozUdIO::GetDShowParams() {
    if (!directShow_) directShow_ = std::make_unique<TIEDirectShow>();
    return *directShow_;
}

bool TZozozUdIO::WIAProgress(int percent) {
    DoProgress(percent);
    return !Aborting;
}

void TZozozUdIO::AcquireBitmap(TIEBitmap& bitmap, TIOParamsVals& params) {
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
