#pragma once
// libpng as the independent reader and writer of the PNG picture class tests.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel::png_test {

// A file as libpng decodes it to 8-bit RGB without alpha, with its tRNS chunk.
struct PngDecode {
    int Width = 0;
    int Height = 0;
    int ColorType = 0;
    int BitDepth = 0;
    int Interlace = 0;
    std::vector<uint8_t> Rgb;
    std::vector<uint8_t> TrnsAlpha;               // palette images
    std::optional<std::array<uint16_t, 3>> TrnsRgb;  // RGB images
    std::vector<uint8_t*> Rows;                       // into Rgb, while decoding
};

// None when libpng refuses the file.
std::optional<PngDecode> DecodeWithLibpng(const std::vector<uint8_t>& file);

// Rows of raw samples as libpng writes them with one forced filter type (0 to 4).
struct PngEncodeRequest {
    int Width = 0;
    int Height = 0;
    int ColorType = 0;
    int BitDepth = 8;
    bool Interlaced = false;
    int FilterType = 0;
    std::vector<uint8_t> Samples;  // packed rows, high byte first for 16-bit samples
    std::vector<uint8_t> Palette;  // RGB triples for colour type 3
};
std::vector<uint8_t> EncodeWithLibpng(const PngEncodeRequest& request);

}  // namespace vantrel::png_test
