#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dib_section.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/bitmap.h"

namespace vantrel::test {

// A folder of its own below the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// True when the shell command succeeds (its output discarded).
bool RunTool(const std::string& command);
// True when a program of that name is on the path.
bool HasTool(const std::string& name);

// A picture as platform colours, rows top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<PlatformColor> colors;
    bool operator==(const Pixels&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixels& pixels);

Pixels PixelsOf(DibSection& section);
// Sizes the bitmap to the picture and sets its pixels.
void Paint(TBitmap& bitmap, const Pixels& pixels);

namespace colors {
constexpr PlatformColor K = RGB(0, 0, 0), R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255),
                        W = RGB(255, 255, 255), Y = RGB(255, 255, 0);
}
// Reads a binary PPM (P6, any maxval, scaled to 8 bits).
Pixels ReadPpm(const std::filesystem::path& path);
void WritePpm(const std::filesystem::path& path, const Pixels& pixels);

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace vantrel::test
