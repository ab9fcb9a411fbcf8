/*
 * Builds the fixed colour tables used when a bitmap is converted to an indexed depth. The depth
 * picks one of three lists, and each entry is built from red, green and blue by Entry.
 */
#include "platform/graphics/default_palettes.h"

#include <cstdint>

namespace vantrel {

static RGBQUAD Entry(int red, int green, int blue) {
    // RGBQUAD stores blue, green, red, reserved, so the arguments are reversed here.
    return RGBQUAD{static_cast<uint8_t>(blue), static_cast<uint8_t>(green), static_cast<uint8_t>(red), 0};
}

static std::vector<RGBQUAD> StandardColors16() {
    return {Entry(0, 0, 0),       Entry(128, 0, 0),   Entry(0, 128, 0),   Entry(128, 128, 0),
            Entry(0, 0, 128),     Entry(128, 0, 128), Entry(0, 128, 128), Entry(192, 192, 192),
            Entry(128, 128, 128), Entry(255, 0, 0),   Entry(0, 255, 0),   Entry(255, 255, 0),
            Entry(0, 0, 255),     Entry(255, 0, 255), Entry(0, 255, 255), Entry(255, 255, 255)};
}

static std::vector<RGBQUAD> CubeWithGreys() {
    std::vector<RGBQUAD> colors;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            // Steps 0, 51, ..., 255 on each channel give 6 x 6 x 6 = 216 entries.
            for (int b = 0; b < 6; ++b) colors.push_back(Entry(r * 51, g * 51, b * 51));
        }
    }
    // Greys between the cube's six grey steps: 40 levels spread over 0..255.
    for (int i = 1; colors.size() < 256; ++i) {
        // With i from 1 to 40, the 216 entries are filled up to 256: i = 1 gives 6, i = 40 gives
        // 248.
        const int level = i * 255 / 41;
        colors.push_back(Entry(level, level, level));
    }
    return colors;
}

std::vector<RGBQUAD> DefaultPalette(int bitsPerPixel) {
    if (bitsPerPixel == 1) return {Entry(0, 0, 0), Entry(255, 255, 255)};
    if (bitsPerPixel == 4) return StandardColors16();
    // Any other depth, 8 included, gets the 256-entry table.
    return CubeWithGreys();
}

}  // namespace vantrel
