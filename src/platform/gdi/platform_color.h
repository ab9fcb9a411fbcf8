#pragma once
#include <cstdint>

namespace vantrel {

// The platform's colour value: 0x00BBGGRR, red in the low byte. Pixel colour values of the
// bitmap engine (0x00RRGGBB, the memory order of a 24-bit pixel) are a different kind.
using PlatformColor = uint32_t;

constexpr PlatformColor RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return PlatformColor{red} | (PlatformColor{green} << 8) | (PlatformColor{blue} << 16);
}
constexpr uint8_t GetRValue(PlatformColor color) { return static_cast<uint8_t>(color); }
constexpr uint8_t GetGValue(PlatformColor color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t GetBValue(PlatformColor color) { return static_cast<uint8_t>(color >> 16); }

inline constexpr PlatformColor clBlack = 0x000000;
inline constexpr PlatformColor clWhite = 0xFFFFFF;

}  // namespace vantrel
