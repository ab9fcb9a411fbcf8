#pragma once
#include "platform/graphics/bitmap.h"

namespace vantrel {

class TIEBitmap;

// Helpers for platform bitmaps.

// Bits per pixel of a platform pixel format; 0 for pfDevice and pfCustom.
int IETBitmapPixelFormatBits(TPixelFormat format);
int64_t IETBitmapRowLen(int64_t width, TPixelFormat format);
// Gives an 8-bit bitmap the grey ramp (entry i = i, i, i) as its colour table.
void IESetGrayPaletteTBitmap(TBitmap& bitmap);
// Every colour-table entry i the bitmap reports is (i, i, i).
bool IEIsGrayPaletteTBitmap(const TBitmap& bitmap);
// For an 8-bit bitmap and an ie8p dest: colour-table entry i becomes palette entry i.
void IECopyTBitmapPaletteToIEBitmap(const TBitmap& bitmap, TIEBitmap& dest);

}  // namespace vantrel
