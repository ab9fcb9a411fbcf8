/*
 * Puts a reader's result into a picture: when the picture lives in a platform bitmap, reads fill a
 * temporary picture that HandOver converts and assigns once the read ends.
 */
#include "imaging/io/ie_load_target.h"

namespace vantrel {

void IEMakeTBitmapFormat(TIEBitmap& picture) {
    const TIEPixelFormat format = picture.GetPixelFormat();
    if (format == ie16g) picture.SetPixelFormat(ie8g);
    else if (!IECanStoreInTBitmap(format)) picture.SetPixelFormat(ie24RGB);
}

TIELoadTarget::TIELoadTarget(TIEBitmap& picture) : picture_(picture) {
    if (picture.Location() == ieTBitmap) temporary_ = std::make_unique<TIEBitmap>();
}

void TIELoadTarget::HandOver() {
    if (!temporary_ || temporary_->IsEmpty()) return;
    IEMakeTBitmapFormat(*temporary_);
    picture_.Assign(*temporary_);
    temporary_.reset();
}

}  // namespace vantrel
