#pragma once
// Portable maps as netpbm's tools and ImageMagick write them: the exchange format of the
// command-line oracles.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vantrel::testing {

// A picture as 8-bit red, green, blue per pixel, rows top-down; empty when nothing was read.
struct NetpbmPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    int maxValue = 0;     // the file's maximum sample value
    bool colour = false;  // P6 (else P5)
};

// A binary grey (P5) or colour (P6) map of any maximum up to 65535, its samples scaled to
// 8 bits; empty when the data is not one or is cut short.
NetpbmPicture ParseNetpbm(std::string_view data);
NetpbmPicture ReadNetpbmFile(const std::filesystem::path& path);

// Writes the picture as a binary P6 map with a maximum of 255.
void WriteNetpbmFile(const std::filesystem::path& path, const NetpbmPicture& picture);

}  // namespace vantrel::testing
