#pragma once
// The bridge between the engine's 24-bit bitmaps and the pictures the dialogs show.
#include <QImage>

#include "engine/fast_dib.h"

namespace vantrel {

// The 24-bit bitmap's pixels as an RGB picture, top row first; empty for any other depth.
QImage ImageOfDib(const TQxDIB& dib);
// Makes the bitmap a 24-bit copy of the picture, which must not be empty.
void LoadDibFromImage(TQxDIB& dib, const QImage& image);

}  // namespace vantrel
