#pragma once
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "imaging/model/ie_bitmap.h"

namespace vantrel::testing {

// Writes an ie24RGB picture as binary PPM for the command-line oracles.
inline void WritePpm(TIEBitmap& bitmap, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << bitmap.GetWidth() << ' ' << bitmap.GetHeight() << "\n255\n";
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const TBGRPixel p = bitmap.GetPixel24(x, y);
            const char rgb[3] = {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
            out.write(rgb, 3);
        }
    }
}

// Reads a binary 8-bit PPM (as written by ImageMagick) into an ie24RGB picture; nullptr when
// the file is not one.
inline std::unique_ptr<TIEBitmap> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255 || width <= 0 || height <= 0) return nullptr;
    auto bitmap = std::make_unique<TIEBitmap>(width, height, ie24RGB);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char rgb[3];
            in.read(reinterpret_cast<char*>(rgb), 3);
            bitmap->SetPixel24(x, y, uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]);
        }
    }
    return in ? std::move(bitmap) : nullptr;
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
