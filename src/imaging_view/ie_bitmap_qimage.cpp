/*
 * Converts between TIEBitmap pictures and Qt images in the 24-bit blue-green-red format.
 * IEBitmapToQImage copies whole rows when the picture is ie24RGB and reads each pixel through
 * GetPixelRGB otherwise. IECopyQImageToBitmap writes rows into an existing ie24RGB picture.
 * IEBitmapFromQImage builds a new picture through it and then fills the picture's alpha channel
 * from the image's alpha.
 */
#include "imaging_view/ie_bitmap_qimage.h"

#include <algorithm>
#include <cstring>

#include "imaging/model/ie_bitmap.h"

namespace vantrel {

QImage IEBitmapToQImage(TIEBitmap& bitmap) {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    QImage image(width, height, QImage::Format_BGR888);
    // A null image, as Qt returns for a zero size or a failed allocation, goes back as it is, so
    // callers must check isNull.
    if (image.isNull()) return image;
    const bool direct = bitmap.GetPixelFormat() == ie24RGB;
    for (int y = 0; y < height; ++y) {
        uint8_t* target = image.scanLine(y);
        if (direct) {
            // An ie24RGB row has the same byte layout as a Format_BGR888 row, so width * 3 bytes
            // copy straight across.
            std::memcpy(target, bitmap.GetScanLine(y), static_cast<size_t>(width) * 3);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const TBGRPixel pixel = bitmap.GetPixelRGB(x, y);
            target[3 * x] = pixel.b;
            target[3 * x + 1] = pixel.g;
            target[3 * x + 2] = pixel.r;
        }
    }
    return image;
}

void IECopyQImageToBitmap(const QImage& image, TIEBitmap& bitmap) {
    // Only ie24RGB targets are written; a picture in any other format is left unchanged.
    if (bitmap.GetPixelFormat() != ie24RGB) return;
    const QImage source = image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
    // Only the overlap is copied: a 100x50 image into an 80x60 picture writes 50 rows of 80 pixels
    // and leaves the rest as it was.
    const int width = std::min(source.width(), bitmap.GetWidth());
    const int height = std::min(source.height(), bitmap.GetHeight());
    for (int y = 0; y < height; ++y) {
        std::memcpy(bitmap.GetScanLine(y), source.constScanLine(y), static_cast<size_t>(width) * 3);
    }
}

std::unique_ptr<TIEBitmap> IEBitmapFromQImage(const QImage& image) {
    auto bitmap = std::make_unique<TIEBitmap>(image.width(), image.height(), ie24RGB);
    IECopyQImageToBitmap(image, *bitmap);
    // The BGR888 rows carry no alpha, so the image is converted once more to ARGB32 and each
    // pixel's alpha byte becomes one byte of the alpha channel's row.
    if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        TIEBitmap& alpha = *bitmap->GetAlphaChannel();
        for (int y = 0; y < argb.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uint8_t* target = alpha.GetScanLine(y);
            for (int x = 0; x < argb.width(); ++x) target[x] = static_cast<uint8_t>(qAlpha(row[x]));
        }
        alpha.SyncFull();
    }
    return bitmap;
}

}  // namespace vantrel
