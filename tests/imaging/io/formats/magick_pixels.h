#pragma once
// Imaging pictures compared with ImageMagick's decoding (tests/support/oracles), the
// independent reader the codec tests compare with.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"

namespace vantrel::testing {

// Counts the pixels whose colour (and, with alpha, whose alpha) differs from the RGBA bytes;
// fully transparent pixels compare by alpha only. Colours may differ by tolerance per channel.
inline int CountDifferences(TIEBitmap& picture, const std::vector<uint8_t>& rgba, bool withAlpha, int tolerance = 0) {
    const int width = picture.GetWidth(), height = picture.GetHeight();
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return width * height + 1;
    int differences = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const uint8_t alpha = picture.HasAlphaChannel() ? picture.GetAlpha(x, y) : 255;
            if (withAlpha && std::abs(alpha - p[3]) > tolerance) {
                ++differences;
                continue;
            }
            if (withAlpha && p[3] <= tolerance) continue;
            const TBGRPixel c = picture.GetPixelRGB(x, y);
            if (std::abs(c.r - p[0]) > tolerance || std::abs(c.g - p[1]) > tolerance || std::abs(c.b - p[2]) > tolerance)
                ++differences;
        }
    return differences;
}

// A colourful test picture: gradients with a few flat patches.
inline void FillTestPattern(TIEBitmap& picture, int width, int height) {
    picture.Allocate(width, height, ie24RGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *picture.GetPPixels24(x, y) = TBGRPixel{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5),
                                                    static_cast<uint8_t>((x / 8) * 40)};
}

}  // namespace vantrel::testing
