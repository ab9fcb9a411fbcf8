#pragma once
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"

namespace vantrel {

// A reader's transparency mask becomes the picture's 8-bit alpha channel (a set bit or byte is
// opaque); a mask of another size than the picture is dropped.
void IETakeMaskAsAlpha(TIEBitmap& picture, TIEMask& mask);

}  // namespace vantrel
