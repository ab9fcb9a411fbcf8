#pragma once
#include <memory>

#include "conversion/iparams.h"
#include "engine/pixel_color.h"
#include "engine/quantize/bgr_picture_view.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// The pictures the writers work from.

// A 1-bit copy of the bitmap: the two colours of a two-colour picture (the darker as clear
// bits), else ordered dithering to black and white. None when the bitmap is 1-bit already.
std::unique_ptr<TBitmap> OneBitPictureOf(const TBitmap& bitmap);

// The 1-bit picture to write for a source that was stored at one bit per pixel (params hold
// what its reader found), or none when the bitmap is to be written at its full depth: a picture
// of one or two colours becomes 1-bit in those colours (a 1-bit bitmap is copied as it is); a
// picture of more colours is dithered to black and white only when they are all greys and the
// source was black and white (grey, or a palette of black and white only); any other picture,
// in colours a script made or kept, is none.
std::unique_ptr<TBitmap> OneBitPictureForSource(const TBitmap& bitmap, const TIParams& params);

// A 24-bit copy of the bitmap (a 1-bit one with set bits white). None when it is 24-bit.
std::unique_ptr<TBitmap> TrueColourPictureOf(const TBitmap& bitmap);

// The pixel colour value of the blue, green, red bytes at bgr.
inline PixelColor PixelColorAt(const uint8_t* bgr) { return PixelColor{bgr[2]} << 16 | PixelColor{bgr[1]} << 8 | bgr[0]; }

// The rows of a 24-bit bitmap, for the quantisers.
TBgrPictureView PictureViewOf(const TBitmap& bitmap);

}  // namespace vantrel
