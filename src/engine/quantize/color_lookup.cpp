/*
 * Maps colours to palette entries in four ways behind one virtual MapColor: a cached nearest-entry
 * search over a given palette, arithmetic on the web-safe cube, luminance grey and a black and
 * white threshold. Only the cached search keeps state, a table from each 15-bit colour cell to an
 * entry index that is filled as colours are mapped.
 */
#include "engine/quantize/color_lookup.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel {

// At most kMaxEntries entries are copied. Each cell holding palette entries is seeded with the
// first of them, so an exact palette colour maps to its own entry unless an earlier entry shares
// its cell.
TFastColorLookup::TFastColorLookup(const TLogicalPalette& palette) : CellIndex(32768, -1) {
    ColorCount = static_cast<int32_t>(std::min<size_t>(palette.Entries.size(), Entries.size()));
    std::copy_n(palette.Entries.begin(), ColorCount, Entries.begin());
    for (int i = 0; i < ColorCount; ++i) {
        int16_t& cell = CellIndex[Cell(Entries[i].peRed, Entries[i].peGreen, Entries[i].peBlue)];
        if (cell < 0) cell = static_cast<int16_t>(i);
        Reds[i] = Entries[i].peRed;
        Greens[i] = Entries[i].peGreen;
        Blues[i] = Entries[i].peBlue;
    }
}

// In three simple passes that the compiler vectorises: every distance, the smallest, the first
// entry at it.
int TFastColorLookup::Nearest(uint8_t red, uint8_t green, uint8_t blue) const {
    // With no entries, every colour gets index 0.
    if (ColorCount == 0) return 0;
    std::array<int16_t, TLogicalPalette::kMaxEntries> distances{};
    for (int i = 0; i < ColorCount; ++i) {
        distances[i] = static_cast<int16_t>(std::abs(red - Reds[i]) + std::abs(green - Greens[i]) + std::abs(blue - Blues[i]));
    }
    int16_t smallest = distances[0];
    for (int i = 1; i < ColorCount; ++i) smallest = std::min(smallest, distances[i]);
    return static_cast<int>(std::find(distances.begin(), distances.begin() + ColorCount, smallest) - distances.begin());
}

uint8_t TFastColorLookup::MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) {
    int16_t& cell = CellIndex[Cell(red, green, blue)];
    // A cell is searched only once. Its answer then serves every later colour in that cell, even
    // where another entry would be nearer to that colour.
    if (cell < 0) cell = static_cast<int16_t>(Nearest(red, green, blue));
    const PALETTEENTRY& entry = Entries[cell];
    r = entry.peRed;
    g = entry.peGreen;
    b = entry.peBlue;
    return static_cast<uint8_t>(cell);
}

uint8_t TNetscapeColorLookup::MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) {
    // Levels run from 0 to 5, with cut points at 48, 99, 150, 201 and 252. For example, 47 gives
    // 50 / 51 = 0, 48 gives 1 and 255 gives 258 / 51 = 5. The index 36 r + 6 g + b matches the
    // entry order of CreateWebSafePalette.
    const int levelRed = (red + 3) / 51, levelGreen = (green + 3) / 51, levelBlue = (blue + 3) / 51;
    r = static_cast<uint8_t>(levelRed * 51);
    g = static_cast<uint8_t>(levelGreen * 51);
    b = static_cast<uint8_t>(levelBlue * 51);
    return static_cast<uint8_t>(36 * levelRed + 6 * levelGreen + levelBlue);
}

uint8_t TGrayScaleLookup::MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) {
    // The weights sum to 256, so white stays 255 after the shift.
    const uint8_t grey = static_cast<uint8_t>((29 * blue + 150 * green + 77 * red) >> 8);
    r = g = b = grey;
    return grey;
}

uint8_t TMonochromeLookup::MapColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t& r, uint8_t& g, uint8_t& b) {
    // The same weighted sum as the grey lookup, compared before the shift.
    const bool white = 29 * blue + 150 * green + 77 * red >= 32513;
    r = g = b = white ? 255 : 0;
    return white ? 1 : 0;
}

}  // namespace vantrel
