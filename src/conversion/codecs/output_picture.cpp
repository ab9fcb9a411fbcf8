#include "conversion/codecs/output_picture.h"

#include "conversion/codecs/bitmap_conversions.h"

namespace vantrel {

std::unique_ptr<TBitmap> OneBitPictureOf(const TBitmap& bitmap) {
    if (bitmap.PixelFormat() == pf1bit) return nullptr;
    std::unique_ptr<TBitmap> trueColour = TrueColourPictureOf(bitmap);
    const TBitmap& source = trueColour ? *trueColour : bitmap;
    TTwoColors colors;
    if (auto twoColors = ConvertTwoColorTo1Bit(source, colors)) return twoColors;
    auto dithered = std::make_unique<TBitmap>();
    CopyBitmapBits(source, *dithered);
    ConvertTo1BitOrdered(*dithered);
    return dithered;
}

std::unique_ptr<TBitmap> TrueColourPictureOf(const TBitmap& bitmap) {
    if (bitmap.PixelFormat() == pf24bit) return nullptr;
    if (bitmap.PixelFormat() == pf1bit) {
        auto expanded = std::make_unique<TBitmap>();
        Convert1BitTo24(bitmap, *expanded);
        return expanded;
    }
    auto copy = CloneBitmap(bitmap);
    copy->SetPixelFormat(pf24bit);
    return copy;
}

TBgrPictureView PictureViewOf(const TBitmap& bitmap) {
    return TBgrPictureView{bitmap.Width(), bitmap.Height(), [&bitmap](int32_t row) {
                               return reinterpret_cast<const TRGBTriple*>(bitmap.ScanLine(row));
                           }};
}

}  // namespace vantrel
