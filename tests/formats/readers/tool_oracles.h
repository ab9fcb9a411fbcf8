#pragma once
// The oracles' decodings (tests/support/oracles) as the pixels the picture readers' tests compare.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/oracles/libpng_oracle.h"
#include "support/oracles/libtiff_oracle.h"
#include "support/oracles/netpbm_oracle.h"

namespace vantrel::testing {

// The pixels of 8-bit R, G, B, A bytes.
inline std::vector<TRgba> RgbaPixels(const std::vector<uint8_t>& rgba) {
    std::vector<TRgba> pixels;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) pixels.push_back(TRgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    return pixels;
}

// ImageMagick's decoding of the file's image (the first unless frame says otherwise) as 8-bit
// RGBA, top row first; empty when it fails. coder names the format where the extension does not
// ("tga:", "pcx:", ...).
inline std::vector<TRgba> ImageMagickPixels(const std::filesystem::path& path, const std::string& coder = "",
                                            const std::string& frame = "[0]") {
    return RgbaPixels(MagickRgba(path, coder, frame).value_or(std::vector<uint8_t>{}));
}

// The pixels of a binary portable map that a command writes to its standard output (netpbm's
// converters); empty when it fails.
inline std::vector<TRgba> NetpbmPixels(const std::string& command) {
    const NetpbmPicture picture = ParseNetpbm(ToolOutput(command + " 2>/dev/null").value_or(""));
    std::vector<TRgba> pixels;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        pixels.push_back(TRgba{picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2], 255});
    }
    return pixels;
}

// libtiff's own reading of the first image, top row first; empty when libtiff refuses it.
inline std::vector<TRgba> LibtiffPixels(const std::filesystem::path& path) {
    const TOracleRaster raster = OracleRaster(path);
    std::vector<TRgba> pixels;
    for (const uint32_t p : raster.Pixels) {
        pixels.push_back(TRgba{uint8_t(TIFFGetR(p)), uint8_t(TIFFGetG(p)), uint8_t(TIFFGetB(p)), uint8_t(TIFFGetA(p))});
    }
    return pixels;
}

// libpng's decoding as 8-bit RGBA (palettes and low depths expanded, 16 bits cut to their high
// byte, transparency chunks left out); empty when libpng refuses the file.
inline std::vector<TRgba> LibpngPixels(const std::filesystem::path& path) { return RgbaPixels(DecodeRgbaWithLibpng(path)); }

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
