#pragma once

namespace vantrel {

class TIEBitmap;

enum class TIEFlipDirection { Horizontal, Vertical };

// Mirrors the picture and its alpha channel in place; every pixel format.
void IEFlipBitmap(TIEBitmap& bitmap, TIEFlipDirection direction);
// Inverts every bit of every row.
void IEInvertBitmap(TIEBitmap& bitmap);
// Same size, format, palette (ie8p), pixels and alpha channel (present in both or neither).
// Only the pixels' bits are compared, never the row padding.
bool IEBitmapsEqual(TIEBitmap& a, TIEBitmap& b);

}  // namespace vantrel
