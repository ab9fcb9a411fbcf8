#pragma once
#include <memory>
#include <vector>

#include "conversion/codecs/jpeg_codec.h"
#include "conversion/codecs/codec_fixtures.h"

namespace vantrel::testing {

// A 24-bit bitmap whose pixel (x, y) is fill(x, y).
template <typename Fill>
std::unique_ptr<TBitmap> Picture24(int width, int height, Fill fill) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const TRgb c = fill(x, y);
            row[3 * x] = static_cast<uint8_t>(c.blue);
            row[3 * x + 1] = static_cast<uint8_t>(c.green);
            row[3 * x + 2] = static_cast<uint8_t>(c.red);
        }
    }
    return bitmap;
}

inline std::unique_ptr<TBitmap> Plain24(int width, int height, TRgb colour) {
    return Picture24(width, height, [colour](int, int) { return colour; });
}

// Smooth colour areas that survive JPEG coding closely: red left, green middle, blue right,
// darker towards the bottom.
inline TRgb BandsPixel(int x, int y, int width) {
    const int shade = 255 - y;
    if (x < width / 3) return {shade, 20, 20};
    if (x < 2 * width / 3) return {20, shade, 20};
    return {20, 20, shade};
}

inline std::vector<uint8_t> EncodedJpeg(const TBitmap& bitmap, TIParams& params) {
    TMemoryStream stream;
    EXPECT_TRUE(WriteJpegStream(stream, bitmap, params));
    return stream.Data();
}

// The file with a segment inserted right after its start-of-image marker.
inline std::vector<uint8_t> WithSegment(std::vector<uint8_t> jpeg, uint8_t code, const std::vector<uint8_t>& payload) {
    const size_t length = payload.size() + 2;
    std::vector<uint8_t> segment{0xFF, code, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

}  // namespace vantrel::testing
