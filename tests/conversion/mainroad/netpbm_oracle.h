#pragma once
// Pictures as netpbm's tools write them, for oracle tests.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace vantrel::testing {

// A picture as netpbm decodes it: rows top-down, red, green, blue per pixel.
struct NetpbmPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Binary PGM (P5) or PPM (P6) with a maximum of 255 and no comments, as netpbm's tools write.
inline NetpbmPicture ParseNetpbm(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    int maxValue = 0;
    NetpbmPicture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    const int channels = magic == "P6" ? 3 : 1;
    if ((magic != "P5" && magic != "P6") || maxValue != 255) return {};
    std::string samples(static_cast<size_t>(picture.width) * picture.height * channels, '\0');
    in.read(samples.data(), static_cast<std::streamsize>(samples.size()));
    for (size_t i = 0; i < samples.size(); i += channels) {
        for (int c = 0; c < 3; ++c) picture.rgb.push_back(static_cast<uint8_t>(samples[i + (channels == 3 ? c : 0)]));
    }
    return picture;
}

// The largest difference of one channel between a 24-bit platform bitmap and the picture.
inline int WorstChannelDifference(TBitmap& bitmap, const NetpbmPicture& expected) {
    int worst = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const uint8_t* rgb = &expected.rgb[(static_cast<size_t>(y) * expected.width + x) * 3];
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(row[x * 3 + 2 - c] - rgb[c]));
        }
    }
    return worst;
}

}  // namespace vantrel::testing
