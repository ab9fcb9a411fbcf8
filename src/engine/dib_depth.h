#pragma once
#include "engine/fast_dib.h"

namespace vantrel {

// Converts the bitmap in place to `bits` bits per pixel (1, 4, 8, 16, 24 or 32); nothing
// happens when it already has that depth. A 16-bit target is plain 5-5-5 and a 32-bit target
// plain 8-8-8; the row order is kept.
void ConvertDIBBitDepth(TQxDIB& dib, int bits);

// Fills dst's pixels (and a palette target's colour table) from src, of equal width and rows.
void ConvertDIBPixels(const TQxDIB& src, TQxDIB& dst);

}  // namespace vantrel
