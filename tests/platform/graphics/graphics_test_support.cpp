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
        out << (i % static_cast<size_t>(std::max(pixels.width, 1)) == 0 ? "\n  " : " ") << pixels.colors[i];
    }
    return out << std::dec;
}

Pixels PixelsOf(DibSection& section) {
    const auto access = DibPixels::Of(section);
    if (!access) throw std::runtime_error("no pixel access");
    Pixels pixels{access->Width(), access->Rows(), {}};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) pixels.colors.push_back(access->Get(x, y));
    }
    return pixels;
}

void Paint(TBitmap& bitmap, const Pixels& pixels) {
    bitmap.SetSize(pixels.width, pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) bitmap.Canvas().SetPixel(x, y, pixels.colors[y * pixels.width + x]);
    }
}

Pixels ReadPpm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    Pixels pixels;
    int maxValue = 0;
    in >> magic >> pixels.width >> pixels.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue < 1 || maxValue > 65535) throw std::runtime_error("not a P6 file: " + path.string());
    const auto sample = [&] {
        const int value = maxValue > 255 ? (in.get() << 8) | in.get() : in.get();
        return static_cast<uint8_t>((value * 255 + maxValue / 2) / maxValue);
    };
    for (int i = 0; i < pixels.width * pixels.height; ++i) {
        const uint8_t red = sample();
        const uint8_t green = sample();
        const uint8_t blue = sample();
        pixels.colors.push_back(RGB(red, green, blue));
    }
    if (!in) throw std::runtime_error("short PPM file: " + path.string());
    return pixels;
}

void WritePpm(const std::filesystem::path& path, const Pixels& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << pixels.width << ' ' << pixels.height << "\n255\n";
    for (const PlatformColor color : pixels.colors) {
        out.put(static_cast<char>(GetRValue(color)));
        out.put(static_cast<char>(GetGValue(color)));
        out.put(static_cast<char>(GetBValue(color)));
    }
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vantrel::test
