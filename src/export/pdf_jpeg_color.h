#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel {

// How a PDF image object describes the pixels of its JPEG data.
struct PdfJpegColor {
    std::string_view ColorSpace = "DeviceRGB";
    // Adobe-style CMYK stores its bytes complemented; the image then needs an inverting
    // /Decode array.
    bool InvertedCmyk = false;
};

// The colour space by the component count of the JPEG's frame header: 1 DeviceGray, 3
// DeviceRGB, 4 DeviceCMYK, inverted when an Adobe marker comes before the first scan.
// DeviceRGB for data whose frame header cannot be found or has another count. Reads only
// within jpeg.
PdfJpegColor PdfColorOfJpeg(std::span<const uint8_t> jpeg);

}  // namespace vantrel
