#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dib_section.h"
#include "platform/gdi/platform_color.h"
#include "platform/graphics/bitmap.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/netpbm_oracle.h"
#include "support/temp_folder.h"

namespace vantrel::test {

using ::vantrel::testing::HasTool;
using ::vantrel::testing::RunTool;
using ::vantrel::testing::TempFolder;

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
// Reads a binary portable map (P5 or P6, any maxval, scaled to 8 bits); throws when it is not one.
Pixels ReadPpm(const std::filesystem::path& path);
void WritePpm(const std::filesystem::path& path, const Pixels& pixels);

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace vantrel::test
