// The parameters preview dialog of the I/O component.
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

void TZozozUdIO::SetDefaultDitherMethod(uint8_t value) {
    defaultDitherMethod_ = value;
    if (bitmap_) bitmap_->DitherMethod = value;
}

bool TZozozUdIO::DoPreviews(uint16_t pages) {
    // A handler that sets handled replaces the dialog, and the call returns true.
    if (OnDoPreviews) {
        bool handled = false;
        OnDoPreviews(*this, handled);
        if (handled) return true;
    }
    if (!MakeConsistentBitmap({}) || !IEParamsPreviewDialogHook) return false;
    const TIEPixelFormat format = bitmap_->GetPixelFormat();
    // The dialog gets only ie24RGB or ie1g; other formats are converted in place, and the bitmap
    // keeps that conversion afterwards.
    if (format != ie24RGB && format != ie1g) bitmap_->ConvertToPixelFormat(ie24RGB);
    const bool accepted = IEParamsPreviewDialogHook(*this, pages);
    Update();
    return accepted;
}

}  // namespace vantrel
