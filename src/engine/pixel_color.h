#pragma once
#include <cstdint>

namespace vantrel {

// The bitmap engine's colour value: blue in bits 0-7, green in 8-15, red in 16-23, the byte
// order of a 24-bit pixel in memory. Not the platform's colour value (see PlatformColor).
using PixelColor = uint32_t;

// One 24-bit pixel as it lies in memory.
#pragma pack(push, 1)
struct TRGBTriple {
    uint8_t rgbtBlue = 0;
    uint8_t rgbtGreen = 0;
    uint8_t rgbtRed = 0;
    bool operator==(const TRGBTriple&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TRGBTriple) == 3);

constexpr PixelColor ToPixelColor(const TRGBTriple& pixel) {
    return PixelColor{pixel.rgbtBlue} | (PixelColor{pixel.rgbtGreen} << 8) |
           (PixelColor{pixel.rgbtRed} << 16);
}
constexpr TRGBTriple ToTriple(PixelColor color) {
    return TRGBTriple{static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                      static_cast<uint8_t>(color >> 16)};
}

}  // namespace vantrel
