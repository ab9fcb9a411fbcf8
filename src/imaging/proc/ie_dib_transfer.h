#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TBitmap;
class TIEBitmap;
class TIEDibbitmap;

// Packed device-independent bitmaps (a 40-byte info header, the colour table or bit-field masks,
// then the rows) to and from imaging pictures.

// A packed DIB of the rectangle x1..x2-1, y1..y2-1 (x2 0 meaning the width, y2 0 the height),
// bottom-up: 1 bit for ie1g, 8 for ie8p and ie8g, else 24 (other formats converted on a copy).
std::vector<uint8_t> IEBitmapToPackedDIB(TIEBitmap& bitmap, int x1, int y1, int x2, int y2);
// Decodes a packed DIB into dest: ie1g for 1 bit per pixel, ie24RGB otherwise. Uncompressed
// and bit-field data of 1 to 32 bits and the common YUV layouts (by their FOURCC) are read;
// sizes are checked against the data and the picture limits before allocating. Raises
// EInvalidGraphic (or EPictureTooLarge) and leaves dest as it was for data it cannot read.
// Answers the DIB's bits per pixel.
int IEDIBToBitmap(std::span<const uint8_t> dib, TIEBitmap& dest);
// The same into a DIB section of 1 (1-bit DIBs) or 24 bits per pixel.
int IEDrawDIBToDibbitmap(std::span<const uint8_t> dib, TIEDibbitmap& dest);
// Blue, green, red of a YUV sample (BT.601 studio range).
TBGRPixel IEYUVToRGB(int y, int u, int v);
// Dest becomes a copy of source (1 × 1 in source's format for an empty source).
void IECopyTBitmap(const TBitmap& source, TBitmap& dest);
// A new bitmap made a copy of source by IECopyTBitmap.
std::unique_ptr<TBitmap> IECloneTBitmap(const TBitmap& source);

}  // namespace vantrel
