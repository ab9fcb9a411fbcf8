#pragma once
// Small 24-bit pictures for the tests of colour reduction and the palette codecs.
#include <memory>

#include "engine/pixel_color.h"
#include "platform/graphics/bitmap.h"

namespace vantrel::test_pictures {

inline TRGBTriple Rgb(uint8_t red, uint8_t green, uint8_t blue) { return TRGBTriple{blue, green, red}; }

// A 24-bit bitmap whose pixel (x, y) is fill(x, y).
template <class Fill>
std::unique_ptr<TBitmap> Picture(int width, int height, Fill fill) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<TRGBTriple*>(bitmap->ScanLine(y));
        for (int x = 0; x < width; ++x) row[x] = fill(x, y);
    }
    return bitmap;
}

inline TRGBTriple PixelAt(const TBitmap& bitmap, int x, int y) { return reinterpret_cast<const TRGBTriple*>(bitmap.ScanLine(y))[x]; }

// The palette indices of an 8-bit bitmap, row by row.
inline std::vector<uint8_t> Indices(const TBitmap& bitmap) {
    std::vector<uint8_t> indices;
    for (int y = 0; y < bitmap.Height(); ++y) indices.insert(indices.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
    return indices;
}

}  // namespace vantrel::test_pictures
