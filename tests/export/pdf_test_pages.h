#pragma once
#include <cstdint>
#include <ctime>
#include <vector>

#include "conversion/jpeg/jpeg_test_support.h"

namespace vantrel::testing {

// 2026-03-04 05:06:07, the creation time of the documents the tests write.
inline std::tm FixedMoment() {
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 4;
    moment.tm_hour = 5;
    moment.tm_min = 6;
    moment.tm_sec = 7;
    return moment;
}

// The JPEG writer's colour spaces the pages are encoded in.
constexpr uint8_t kGreyJpeg = 1;
constexpr uint8_t kYCbCrJpeg = 2;
constexpr uint8_t kCmykJpeg = 3;

// A JPEG of colour bands, encoded by the program's writer in the given colour space.
inline std::vector<uint8_t> EncodedPage(int width, int height, uint8_t colorSpace) {
    TIParams params;
    params.JpegColorSpace = colorSpace;
    return EncodedJpeg(*Picture24(width, height, [width](int x, int y) { return BandsPixel(x, y, width); }), params);
}

// A JPEG of one colour.
inline std::vector<uint8_t> EncodedPlainPage(int width, int height, TRgb colour, uint8_t colorSpace) {
    TIParams params;
    params.JpegColorSpace = colorSpace;
    return EncodedJpeg(*Plain24(width, height, colour), params);
}

}  // namespace vantrel::testing
