#pragma once
#include <array>
#include <cstdint>

namespace vantrel {

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};

// A logical palette.
struct LOGPALETTE {
    uint16_t palVersion = 0x300;
    std::array<PALETTEENTRY, 256> palPalEntry{};
};

// 256 entries, entry i = grey i.
LOGPALETTE CreateGrayPalette();

// The grey palette made once at first use.
const LOGPALETTE& GrayPalette();

}  // namespace vantrel
