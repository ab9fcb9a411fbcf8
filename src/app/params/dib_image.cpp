/*
 * Copies pixels between the engine's bottom-up 24-bit bitmaps and top-down RGB888 QImages. Each
 * row is mapped to the mirrored row index, and each pixel's three bytes are moved one by one.
 */
#include "app/params/dib_image.h"

namespace vantrel {

QImage ImageOfDib(const TQxDIB& dib) {
    // Anything but a 24-bit bitmap with at least one column and one row gives a null QImage.
    if (dib.BitCount() != 24 || dib.Width() <= 0 || dib.Rows <= 0) return {};
    QImage image(dib.Width(), dib.Rows, QImage::Format_RGB888);
    for (int32_t y = 0; y < dib.Rows; ++y) {
        const TRGBTriple* source = dib.Pixels24(dib.Rows - 1 - y);  // memory rows run bottom-up
        uchar* target = image.scanLine(y);
        for (int32_t x = 0; x < dib.Width(); ++x) {
            target[3 * x] = source[x].rgbtRed;
            target[3 * x + 1] = source[x].rgbtGreen;
            target[3 * x + 2] = source[x].rgbtBlue;
        }
    }
    return image;
}

void LoadDibFromImage(TQxDIB& dib, const QImage& image) {
    // Any source format becomes 3 bytes per pixel, so the byte offsets below hold. Rows are read
    // by scan line because each line may carry padding.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    dib.SetSize(rgb.width(), rgb.height(), 24);
    for (int32_t y = 0; y < dib.Rows; ++y) {
        const uchar* source = rgb.constScanLine(y);
        TRGBTriple* target = dib.Pixels24(dib.Rows - 1 - y);
        for (int32_t x = 0; x < dib.Width(); ++x) {
            // The triple is filled in member order from the RGB888 bytes read backwards: blue,
            // green, red.
            target[x] = {source[3 * x + 2], source[3 * x + 1], source[3 * x]};
        }
    }
}

}  // namespace vantrel
