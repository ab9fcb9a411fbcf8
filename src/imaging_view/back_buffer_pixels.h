#pragma once
#include <cstdint>

#include "imaging/model/ie_bitmap.h"

namespace vantrel {

// Pixel writes on an ie24RGB picture that ignore points outside it.

inline bool IEInsideBitmap(TIEBitmap& bitmap, int x, int y) {
    return x >= 0 && y >= 0 && x < bitmap.GetWidth() && y < bitmap.GetHeight();
}

inline void IEInvertPixel(TIEBitmap& bitmap, int x, int y) {
    if (!IEInsideBitmap(bitmap, x, y)) return;
    TBGRPixel& pixel = *bitmap.GetPPixels24(x, y);
    pixel = TBGRPixel{static_cast<uint8_t>(~pixel.b), static_cast<uint8_t>(~pixel.g), static_cast<uint8_t>(~pixel.r)};
}

inline void IEPutPixel(TIEBitmap& bitmap, int x, int y, TBGRPixel color) {
    if (IEInsideBitmap(bitmap, x, y)) *bitmap.GetPPixels24(x, y) = color;
}

// The inclusive rectangle outlined in one colour and filled with another.
void IEFramedRect(TIEBitmap& bitmap, int x1, int y1, int x2, int y2, TBGRPixel frame, TBGRPixel fill);

}  // namespace vantrel
