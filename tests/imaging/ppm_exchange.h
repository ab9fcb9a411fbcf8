#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "imaging/model/ie_bitmap.h"
#include "support/oracles/netpbm_oracle.h"

namespace vantrel::testing {

// Writes an ie24RGB picture as binary PPM for the command-line oracles.
inline void WritePpm(TIEBitmap& bitmap, const std::string& path) {
    NetpbmPicture picture{bitmap.GetWidth(), bitmap.GetHeight(), {}, 255, true};
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const TBGRPixel p = bitmap.GetPixel24(x, y);
            picture.rgb.insert(picture.rgb.end(), {p.r, p.g, p.b});
        }
    }
    WriteNetpbmFile(path, picture);
}

// Reads a binary 8-bit PPM (P6, maximum 255, as written by ImageMagick) into an ie24RGB
// picture; nullptr when the file is not one (a decoder that wrote fewer bits is not compared).
inline std::unique_ptr<TIEBitmap> ReadPpm(const std::string& path) {
    const NetpbmPicture picture = ReadNetpbmFile(path);
    if (picture.rgb.empty() || !picture.colour || picture.maxValue != 255) return nullptr;
    auto bitmap = std::make_unique<TIEBitmap>(picture.width, picture.height, ie24RGB);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* rgb = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            bitmap->SetPixel24(x, y, uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]);
        }
    }
    return bitmap;
}

// A picture with smooth gradients, hard edges and fine detail.
inline std::unique_ptr<TIEBitmap> TestScene(int width, int height) {
    auto bitmap = std::make_unique<TIEBitmap>(width, height, ie24RGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x - width * 0.4, dy = y - height * 0.5;
            const bool disc = dx * dx + dy * dy < height * height / 9.0;
            const auto r = static_cast<uint8_t>(disc ? 220 : x * 255 / width);
            const auto g = static_cast<uint8_t>(disc ? 40 : y * 255 / height);
            const auto b = static_cast<uint8_t>(128 + 100 * std::sin(x * 0.15) * std::cos(y * 0.1));
            bitmap->SetPixel24(x, y, uint32_t{r} << 16 | uint32_t{g} << 8 | b);
        }
    }
    return bitmap;
}

// Peak signal-to-noise ratio of two ie24RGB pictures of one size, in dB.
inline double Psnr(TIEBitmap& a, TIEBitmap& b) {
    double squares = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            const TBGRPixel p = a.GetPixel24(x, y), q = b.GetPixel24(x, y);
            squares += (p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b);
        }
    }
    const double mean = squares / (3.0 * a.GetWidth() * a.GetHeight());
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace vantrel::testing
