#pragma once
#include <cstdint>

namespace vantrel {

// The pixel formats of TIEBitmap. Rows are padded to 32 bits.
enum TIEPixelFormat : uint8_t {
    ieNull,     // no pixels
    ie1g,       // 1 bit, most significant bit first; 1 white, 0 black
    ie8p,       // palette index
    ie8g,       // grey 0..255
    ie16g,      // grey 0..65535, little-endian
    ie24RGB,    // TBGRPixel
    ie32f,      // grey as a float, 0.0 black to 1.0 white
    ieCMYK,     // bytes C, M, Y, K, each complemented (255 = no ink)
    ieRGB48,    // words red, green, blue, little-endian
    ieCIELab,   // bytes L (0..255 for 0..100), a and b (signed)
};
constexpr int kPixelFormatCount = 10;

// Where a TIEBitmap keeps its pixels.
enum TIELocation : uint8_t { ieMemory, ieFile, ieTBitmap };

// Bits per pixel and channels of each pixel format.
constexpr int IEBitCountOf(TIEPixelFormat format) {
    constexpr int kBits[kPixelFormatCount] = {0, 1, 8, 8, 16, 24, 32, 32, 48, 24};
    return format < kPixelFormatCount ? kBits[format] : 0;
}
constexpr int IEChannelCountOf(TIEPixelFormat format) {
    constexpr int kChannels[kPixelFormatCount] = {0, 1, 1, 1, 1, 3, 1, 4, 3, 3};
    return format < kPixelFormatCount ? kChannels[format] : 0;
}

// A 24-bit pixel in memory order. Packed into one integer blue is bits 0-7, green 8-15, red
// 16-23.
#pragma pack(push, 1)
struct TBGRPixel {
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;

    constexpr uint32_t Packed() const { return uint32_t{b} | (uint32_t{g} << 8) | (uint32_t{r} << 16); }
    static constexpr TBGRPixel FromPacked(uint32_t color) {
        return TBGRPixel{static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                         static_cast<uint8_t>(color >> 16)};
    }
    bool operator==(const TBGRPixel&) const = default;
};

// One ieRGB48 pixel: words in the order red, green, blue.
struct TRGB48 {
    uint16_t r = 0;
    uint16_t g = 0;
    uint16_t b = 0;
    bool operator==(const TRGB48&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TBGRPixel) == 3);
static_assert(sizeof(TRGB48) == 6);

}  // namespace vantrel
