#pragma once
#include <memory>

#include <QImage>

namespace vantrel {

class TIEBitmap;

// Exchange between the library's pictures and Qt images (top-down, blue-green-red rows).

// A copy of the picture as a 24-bit image; formats other than ie24RGB go through their colours.
QImage IEBitmapToQImage(TIEBitmap& bitmap);
// Writes an image of the picture's size into an ie24RGB picture.
void IECopyQImageToBitmap(const QImage& image, TIEBitmap& bitmap);
// A new ie24RGB picture from an image (alpha, when present, as the picture's alpha channel).
std::unique_ptr<TIEBitmap> IEBitmapFromQImage(const QImage& image);

}  // namespace vantrel
