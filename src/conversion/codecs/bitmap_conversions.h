#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/graphics/bitmap.h"

namespace vantrel {

// Reports the progress of a long conversion in percent after every row; an empty handler
// is not called.
using TCodecProgress = std::function<void(int percentDone)>;

// Bits per pixel of a platform pixel format; 0 for pfDevice and pfCustom.
int BitsPerPixelOf(TPixelFormat format);

// A new bitmap with the same pixel format, size, colours and pixels.
std::unique_ptr<TBitmap> CloneBitmap(const TBitmap& bitmap);

// Gives dest the pixel format, size and colour table of source and copies its pixels.
void CopyBitmapBits(const TBitmap& source, TBitmap& dest);

// Complements every byte of every row, the padding up to the 32-bit boundary included.
void InvertBitmapBits(TBitmap& bitmap);

// Turns a 24-bit bitmap into a 1-bit black and white one by ordered (8 x 8 Bayer) dithering:
// white gives all bits set, black all clear. Other formats are left as they are.
void ConvertTo1BitOrdered(TBitmap& bitmap, const TCodecProgress& progress = {});

// The two colours (pixel colour values 0x00RRGGBB) of a picture in exactly two colours.
struct TTwoColors {
    uint32_t Color0 = 0;  // the darker: clear bits
    uint32_t Color1 = 0;  // set bits
};

// A 1-bit copy of a 24-bit bitmap of exactly two colours, clear bits for the darker colour, with
// the two colours as its colour table; none for other pictures and formats.
std::unique_ptr<TBitmap> ConvertTwoColorTo1Bit(const TBitmap& bitmap, TTwoColors& colors);

// The same for a 24-bit bitmap of one or two colours; a picture of one colour gets a colour
// table of that one colour (and every bit clear).
std::unique_ptr<TBitmap> ConvertFewColorsTo1Bit(const TBitmap& bitmap);

// Expands a 1-bit bitmap into a 24-bit one: every pixel takes the colour of its entry in the
// source's colour table (white for set and black for clear bits when there is none). Other
// formats of source are left out. Source and dest may be the same bitmap.
void Convert1BitTo24(const TBitmap& source, TBitmap& dest, const TCodecProgress& progress = {});

}  // namespace vantrel
