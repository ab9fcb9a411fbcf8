#pragma once
#include <cstdint>

namespace vantrel {

class TIEBitmap;

// Turns the picture in place by angle degrees, positive counter-clockwise: quarter turns pixel
// for pixel, the rest by three shears (blended when antialias) onto a larger canvas whose
// uncovered corners take background (a packed colour). ie1g pictures turn by nearest neighbour
// (white background when every channel of background is non-zero); other formats than ie1g
// and ie24RGB turn in ie24RGB and are converted back.
void IERotateBitmap(TIEBitmap& bitmap, bool antialias, double angle, uint32_t background);
// Bilevel rotation by nearest neighbour.
void IERotateBW(TIEBitmap& bitmap, bool whiteBackground, double angle);
// Dest takes source turned a quarter clockwise or counter-clockwise; any pixel format.
void IERotate90CW(TIEBitmap& source, TIEBitmap& dest);
void IERotate90CCW(TIEBitmap& source, TIEBitmap& dest);

}  // namespace vantrel
