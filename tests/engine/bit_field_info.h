#pragma once
#include <cstdint>
#include <cstring>

#include "platform/bitmap_info.h"

namespace vantrel {

// A bit-field header with red, green and blue masks in the first three colour slots.
inline BITMAPINFO BitFieldInfo(int width, int height, int bpp, uint32_t red, uint32_t green,
                               uint32_t blue) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = static_cast<uint16_t>(bpp);
    info.bmiHeader.biCompression = BI_BITFIELDS;
    const uint32_t masks[3] = {red, green, blue};
    std::memcpy(static_cast<void*>(info.bmiColors), masks, sizeof masks);
    return info;
}

}  // namespace vantrel
