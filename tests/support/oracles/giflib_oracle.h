#pragma once
// giflib as the independent reader and writer of GIF files.
#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::testing {

// A whole file read into giflib's structures (DGifSlurp), closed when dropped; null when giflib
// refuses the file.
using GiflibFile = std::unique_ptr<GifFileType, void (*)(GifFileType*)>;
GiflibFile SlurpWithGiflib(const std::vector<uint8_t>& bytes);
GiflibFile SlurpWithGiflib(const std::filesystem::path& file);

// One image of a GIF file as giflib reads it.
struct GiflibFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int delay = 0, disposal = 0, transparentIndex = -1;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> colors;  // 0xRRGGBB of the table the frame uses
    std::vector<std::string> comments;
    std::vector<std::string> applicationBlocks;  // identifier and data, as read
    bool operator==(const GiflibFrame&) const = default;
};

struct GiflibImage {
    int width = 0, height = 0;
    std::vector<GiflibFrame> frames;
    bool operator==(const GiflibImage&) const = default;
};

// Every image of the file; throws std::runtime_error when giflib refuses it.
GiflibImage ReadWithGiflib(const std::vector<uint8_t>& bytes);

// The screen and the first image of a file, its pixels as colours.
struct DecodedGif {
    int screenWidth = 0;
    int screenHeight = 0;
    int globalColors = 0;  // entries of the global colour table
    int imageCount = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    bool hasControl = false;
    GraphicsControlBlock control{};
    std::vector<GifColorType> colors;  // the first image's colours, row by row
};

// False when giflib refuses the file or it holds no image.
bool DecodeWithGiflib(const std::vector<uint8_t>& file, DecodedGif& out);

// One image for EncodeWithGiflib: its indices row by row, its own colour table (or none) and options.
struct GifFrameOrder {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<GifColorType> localColors;
    bool interlaced = false;
    int transparentIndex = NO_TRANSPARENT_COLOR;
};

// Writes a GIF89a file with giflib: a global table (when given) and the frames.
std::vector<uint8_t> EncodeWithGiflib(int screenWidth, int screenHeight, const std::vector<GifColorType>& globalColors,
                                      const std::vector<GifFrameOrder>& frames);

}  // namespace vantrel::testing
