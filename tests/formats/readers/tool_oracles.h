#pragma once
#include <cstdint>
#include <filesystem>
#include <cctype>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "support/oracle_tools.h"

namespace vantrel::testing {

// ImageMagick's decoding of the file's first image as 8-bit RGBA, top row first; empty when it
// fails. coder names the format where the extension does not ("tga:", "pcx:", ...).
inline std::vector<TRgba> ImageMagickPixels(const std::filesystem::path& path, const std::string& coder = "") {
    const std::optional<std::string> raw =
        ToolOutput("convert '" + coder + path.string() + "[0]' -depth 8 rgba:- 2>/dev/null");
    std::vector<TRgba> pixels;
    if (!raw) return pixels;
    for (size_t i = 0; i + 3 < raw->size(); i += 4) {
        pixels.push_back(TRgba{uint8_t((*raw)[i]), uint8_t((*raw)[i + 1]), uint8_t((*raw)[i + 2]), uint8_t((*raw)[i + 3])});
    }
    return pixels;
}

// The pixels of a binary portable map (P5 or P6, maximum 255) that a command writes to its
// standard output (netpbm's converters); empty when it fails.
inline std::vector<TRgba> NetpbmPixels(const std::string& command) {
    const std::optional<std::string> pnm = ToolOutput(command + " 2>/dev/null");
    std::vector<TRgba> pixels;
    if (!pnm || pnm->size() < 2 || (*pnm)[0] != 'P') return pixels;
    const bool colour = (*pnm)[1] == '6';
    size_t at = 2;
    int numbers[3] = {};
    for (int& number : numbers) {
        while (at < pnm->size() && std::isspace(static_cast<unsigned char>((*pnm)[at]))) ++at;
        while (at < pnm->size() && std::isdigit(static_cast<unsigned char>((*pnm)[at]))) number = number * 10 + ((*pnm)[at++] - '0');
    }
    ++at;
    const size_t step = colour ? 3 : 1;
    for (size_t i = at; i + step <= pnm->size(); i += step) {
        const auto v = [&](size_t k) { return static_cast<uint8_t>((*pnm)[i + (colour ? k : 0)]); };
        pixels.push_back(TRgba{v(0), v(1), v(2), 255});
    }
    return pixels;
}

// A binary colour (P6) or grey (P5) portable map of a pattern that changes in every sample.
inline void WritePatternPnm(const std::filesystem::path& path, int width, int height, bool colour) {
    std::ofstream out(path, std::ios::binary);
    out << (colour ? "P6 " : "P5 ") << width << ' ' << height << " 255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (colour) {
                out.put(char(x * 11 + y * 3)).put(char(y * 37)).put(char(255 - x * 7 - y));
            } else {
                out.put(char(x * 13 + y * 29));
            }
        }
    }
}

// Keeps only the colour samples, for pictures without alpha.
inline std::vector<TRgba> Opaque(std::vector<TRgba> pixels) {
    for (TRgba& pixel : pixels) pixel.a = 255;
    return pixels;
}

}  // namespace vantrel::testing
