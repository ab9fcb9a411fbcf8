/*
 * Brings a picture stored in an Exif orientation upright through a horizontal mirror, a vertical
 * flip and a quarter turn, applied in that order as the value needs.
 */
#include "imaging/proc/ie_exif_orientation.h"

#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_flip.h"
#include "imaging/proc/ie_rotate.h"

namespace vantrel {

namespace {

void TurnQuarter(TIEBitmap& bitmap, bool clockwise) {
    TIEBitmap turned;
    if (clockwise) {
        IERotate90CW(bitmap, turned);
    } else {
        IERotate90CCW(bitmap, turned);
    }
    turned.MoveStorageTo(bitmap);
}

}  // namespace

void IEApplyExifOrientation(TIEBitmap& bitmap, int32_t orientation) {
    if (bitmap.IsEmpty() || orientation < 2 || orientation > 8) return;
    if (orientation == 2 || orientation == 3 || orientation == 5 || orientation == 7) {
        IEFlipBitmap(bitmap, TIEFlipDirection::Horizontal);
    }
    if (orientation == 3 || orientation == 4) IEFlipBitmap(bitmap, TIEFlipDirection::Vertical);
    // 5 and 8 turn counter-clockwise and 6 and 7 clockwise; 5 and 7 were mirrored first.
    if (orientation >= 5) TurnQuarter(bitmap, orientation == 6 || orientation == 7);
}

}  // namespace vantrel
