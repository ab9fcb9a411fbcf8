#pragma once
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_mask.h"

namespace vantrel::testing {

// libtiff's RGBA decoding of one page of a file, top row first (alpha premultiplied).
struct TOracleRaster {
    uint32_t Width = 0;
    uint32_t Height = 0;
    int Pages = 0;
    std::vector<uint32_t> Pixels;  // empty when libtiff cannot read the page
};

inline TOracleRaster OracleRaster(const std::filesystem::path& path, int index = 0) {
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TOracleRaster raster;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (tiff == nullptr) return raster;
    raster.Pages = TIFFNumberOfDirectories(tiff);
    if (TIFFSetDirectory(tiff, static_cast<tdir_t>(index))) {
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &raster.Width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &raster.Height);
        raster.Pixels.resize(size_t{raster.Width} * raster.Height);
        if (!TIFFReadRGBAImageOriented(tiff, raster.Width, raster.Height, raster.Pixels.data(), ORIENTATION_TOPLEFT, 0)) {
            raster.Pixels.clear();
        }
    }
    TIFFClose(tiff);
    return raster;
}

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
