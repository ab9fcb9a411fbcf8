/*
 * Builds the fixed palettes as lists of entries. They come from three sources: the web-safe cube,
 * computed greys and the 20-entry static table. The halftone palette combines all three.
 */
#include "engine/quantize/fixed_palettes.h"

#include <array>

namespace vantrel {
namespace {

constexpr std::array<PALETTEENTRY, 20> kStaticColors = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

// The level is cast to a byte, so levels outside 0 to 255 wrap.
PALETTEENTRY Gray(int level, uint8_t flags) {
    const auto value = static_cast<uint8_t>(level);
    return PALETTEENTRY{value, value, value, flags};
}

// Each listed level becomes one grey in the given order, flagged PC_NOCOLLAPSE.
TLogicalPalette Grays(std::initializer_list<int> levels) {
    TLogicalPalette palette;
    for (int level : levels) palette.Entries.push_back(Gray(level, PC_NOCOLLAPSE));
    return palette;
}

}  // namespace

TLogicalPalette CreateWebSafePalette() {
    TLogicalPalette palette;
    // Blue varies fastest, so (r, g, b) lands at entry 36 r + 6 g + b. A step of 51 spaces the six
    // levels from 0 to 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.Entries.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51), 0});
    return palette;
}

TLogicalPalette CreateFourGrayPalette() { return Grays({0, 128, 192, 255}); }

TLogicalPalette CreateBlackWhitePalette() { return Grays({0, 255}); }

TLogicalPalette CreateGray256Palette() {
    TLogicalPalette palette;
    for (int level = 0; level < 256; ++level) palette.Entries.push_back(Gray(level, PC_NOCOLLAPSE));
    return palette;
}

// The 20 static entries exactly as listed.
TLogicalPalette CreateSystemDefaultPalette() { return TLogicalPalette{{kStaticColors.begin(), kStaticColors.end()}}; }

TLogicalPalette CreateHalftonePalette() {
    TLogicalPalette palette;
    // Ten static entries, 216 cube colours, 20 greys and ten more static entries make 256.
    palette.Entries.assign(kStaticColors.begin(), kStaticColors.begin() + 10);
    const TLogicalPalette cube = CreateWebSafePalette();
    palette.Entries.insert(palette.Entries.end(), cube.Entries.begin(), cube.Entries.end());
    // Integer division spaces the greys: i = 1 gives 12 and i = 20 gives 242. Unlike the other
    // greys, these have flags 0.
    for (int i = 1; i <= 20; ++i) palette.Entries.push_back(Gray(i * 255 / 21, 0));
    palette.Entries.insert(palette.Entries.end(), kStaticColors.begin() + 10, kStaticColors.end());
    return palette;
}

}  // namespace vantrel
