#pragma once
// libpng as the independent reader and writer of PNG files, in memory.
#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::testing {

// A PNG file's header, chunks and rows in the file's own sample layout.
struct TOraclePng {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<uint8_t> trns;
    std::optional<png_uint_32> pixelsPerMetre;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::vector<uint8_t>> rows;  // in the file's sample layout, top row first
};

// Writes the picture as libpng does; empty when libpng refuses it.
std::vector<uint8_t> EncodePng(const TOraclePng& picture);

// Decodes a PNG with its chunks, rows not transformed; nothing when libpng refuses it.
std::optional<TOraclePng> DecodePng(const std::vector<uint8_t>& bytes);

// A file as libpng decodes it to 8-bit RGB without alpha, with its tRNS chunk.
struct PngDecode {
    int Width = 0;
    int Height = 0;
    int ColorType = 0;
    int BitDepth = 0;
    int Interlace = 0;
    std::vector<uint8_t> Rgb;
    std::vector<uint8_t> TrnsAlpha;                  // palette images
    std::optional<std::array<uint16_t, 3>> TrnsRgb;  // RGB images
    std::vector<uint8_t*> Rows;                      // into Rgb, while decoding
};

// None when libpng refuses the file.
std::optional<PngDecode> DecodeWithLibpng(const std::vector<uint8_t>& file);

// The file as libpng decodes it to 8-bit RGBA, top row first: palettes and low depths expanded,
// 16-bit samples cut to their high byte, transparency chunks left out (opaque but for an alpha
// channel of the file's own). Empty when libpng refuses the file.
std::vector<uint8_t> DecodeRgbaWithLibpng(const std::filesystem::path& file);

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

}  // namespace vantrel::testing
