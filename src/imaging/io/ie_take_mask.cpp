/*
 * Copies a reader's transparency mask into the picture's alpha channel, kept as 8-bit grey, when
 * the sizes match.
 */
#include "imaging/io/ie_take_mask.h"

namespace vantrel {

void IETakeMaskAsAlpha(TIEBitmap& picture, TIEMask& mask) {
    if (mask.Width() != picture.GetWidth() || mask.Height() != picture.GetHeight()) return;
    TIEBitmap& alpha = *picture.GetAlphaChannel();
    alpha.CopyFromTIEMask(&mask);
    if (alpha.GetPixelFormat() != ie8g) alpha.SetPixelFormat(ie8g);
    alpha.SyncFull();
}

}  // namespace vantrel
