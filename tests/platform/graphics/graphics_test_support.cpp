/*
 * Helpers shared by the graphics tests. They print Pixels in gtest messages, read a DIB section
 * into Pixels top row first, paint Pixels onto a TBitmap, convert between Pixels and PPM files for
 * the external tools, and read a whole file. Pixels stores colours row-major, top row first, and
 * every helper keeps that order.
 */
#include "graphics_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/gdi/dib_pixels.h"

namespace vantrel::test {

std::ostream& operator<<(std::ostream& out, const Pixels& pixels) {
    out << pixels.width << " x " << pixels.height << ":" << std::hex;
    for (size_t i = 0; i < pixels.colors.size(); ++i) {
        // Starts a new line every `width` colours. max(width, 1) prevents a modulo by zero for an
        // empty picture.
        out << (i % static_cast<size_t>(std::max(pixels.width, 1)) == 0 ? "\n  " : " ") << pixels.colors[i];
    }
    return out << std::dec;
}

Pixels PixelsOf(DibSection& section) {
    const auto access = DibPixels::Of(section);
    // Throws when the section's format gives no per-pixel access.
    if (!access) throw std::runtime_error("no pixel access");
    Pixels pixels{access->Width(), access->Rows(), {}};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) pixels.colors.push_back(access->Get(x, y));
    }
    return pixels;
}

void Paint(TBitmap& bitmap, const Pixels& pixels) {
    // Resizes first, so the canvas covers every pixel written. `colors` must hold width*height
    // entries.
    bitmap.SetSize(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) bitmap.Canvas().SetPixel(x, y, pixels.colors[y * pixels.width + x]);
    }
}

Pixels ReadPpm(const std::filesystem::path& path) {
    const testing::NetpbmPicture picture = testing::ReadNetpbmFile(path);
    // An empty colour list from the reader is treated as a failed read.
    if (picture.rgb.empty()) throw std::runtime_error("not a complete portable map: " + path.string());
    Pixels pixels{picture.width, picture.height, {}};
    // Stops before an incomplete trailing triple.
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        pixels.colors.push_back(RGB(picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]));
    }
    return pixels;
}

void WritePpm(const std::filesystem::path& path, const Pixels& pixels) {
    testing::NetpbmPicture picture{pixels.width, pixels.height, {}, 255, true};
    for (const PlatformColor color : pixels.colors) {
        // Each colour is split into red, green and blue bytes in that order.
        picture.rgb.insert(picture.rgb.end(), {static_cast<uint8_t>(GetRValue(color)),
                                               static_cast<uint8_t>(GetGValue(color)),
                                               static_cast<uint8_t>(GetBValue(color))});
    }
    testing::WriteNetpbmFile(path, picture);
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // If the file cannot be opened, the stream yields nothing and the result is empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vantrel::test
