#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace vantrel {

// How a slide show stores its pictures (the settings' Compression).
enum TSlideCompression : uint8_t {
    kSlideLossless = 0,  // BMP files
    kSlideHigh = 1,      // JPEG at quality 90
    kSlideMedium = 2,    // JPEG at quality 80
    kSlideLess = 3,      // JPEG at quality 70
};

// Actions of the mouse buttons during a show.
enum TSlideButtonAction : uint8_t {
    kSlideActionNone = 0,
    kSlideActionNext = 1,
    kSlideActionPrevious = 2,
    kSlideActionStop = 3,
    kSlideActionClose = 4,
};

// The settings block of a slide-show file: 24 bytes, integers little-endian.
struct TSlideShowSettings {
    static constexpr uint16_t kMagic = 0x8D8D;
    static constexpr size_t kSize = 24;
    using TBytes = std::array<uint8_t, kSize>;

    uint16_t Magic = kMagic;
    uint8_t Compression = kSlideMedium;
    uint8_t RandomOrder = 0;
    uint8_t HideCursor = 0;
    uint8_t Reserved1 = 1;
    uint8_t AutoPlay = 1;
    uint8_t Reserved2 = 1;
    uint32_t BackgroundColor = 0;  // platform colour value, red in the low byte
    uint8_t LeftButtonAction = kSlideActionNext;
    uint8_t RightButtonAction = kSlideActionClose;
    int32_t DisplayTime = 3000;  // milliseconds
    int32_t PictureCount = 0;    // entries of the picture list, unreadable ones included

    // The 24 bytes as stored (the two padding bytes zero).
    TBytes Pack() const;
    static TSlideShowSettings Unpack(std::span<const uint8_t, kSize> bytes);
};

// The JPEG quality of a lossy compression; 0 for lossless or an unknown value.
int32_t SlideJpegQuality(uint8_t compression);

}  // namespace vantrel
