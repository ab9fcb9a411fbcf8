#pragma once
// The imaging pictures compared with libtiff's decoding (tests/support/oracles/libtiff_oracle.h).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"
#include "support/oracles/libtiff_oracle.h"

namespace vantrel::testing {

// The largest difference of one channel between a picture (with its alpha from the mask, or
// opaque) and libtiff's raster; 256 when the sizes differ.
inline int LargestDifference(TIEBitmap& picture, TIEMask* mask, const TOracleRaster& raster) {
    if (picture.GetWidth() != int(raster.Width) || picture.GetHeight() != int(raster.Height) || raster.Pixels.empty()) {
        return 256;
    }
    int largest = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const uint32_t expected = raster.Pixels[size_t(y) * raster.Width + size_t(x)];
            const TBGRPixel pixel = picture.GetPixelRGB(x, y);
            const int alpha = mask != nullptr ? mask->GetPixel(x, y) : 255;
            const auto premultiplied = [alpha](int value) { return (value * alpha + 127) / 255; };
            largest = std::max({largest, std::abs(premultiplied(pixel.r) - int(TIFFGetR(expected))),
                                std::abs(premultiplied(pixel.g) - int(TIFFGetG(expected))),
                                std::abs(premultiplied(pixel.b) - int(TIFFGetB(expected))),
                                std::abs(alpha - int(TIFFGetA(expected)))});
        }
    }
    return largest;
}

}  // namespace vantrel::testing
