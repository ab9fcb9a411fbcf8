#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// One entry of a platform logical palette: red, green, blue and a flags byte.
struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
    bool operator==(const PALETTEENTRY&) const = default;
};

constexpr uint8_t PC_NOCOLLAPSE = 4;

// A platform logical palette (version 0x300) of up to 256 entries. Palettes are values here:
// a function that makes "a new palette handle" returns one, and "no palette" is a null pointer
// or an empty palette.
struct TLogicalPalette {
    static constexpr uint16_t kVersion = 0x300;
    static constexpr int kMaxEntries = 256;
    std::vector<PALETTEENTRY> Entries;
};

}  // namespace vantrel
