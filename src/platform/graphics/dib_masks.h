#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/bitmap_info.h"

namespace vantrel {

// Red, green and blue masks of the bit-field layouts kept as they are.
using RgbMasks = std::array<uint32_t, 3>;
constexpr RgbMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr RgbMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr RgbMasks kMasks888{0xFF0000, 0x00FF00, 0x0000FF};

// The masks stored in the first three colour-table slots of a bit-field header.
inline RgbMasks DibMasks(const BITMAPINFO& info) {
    RgbMasks masks;
    std::memcpy(masks.data(), static_cast<const void*>(info.bmiColors), sizeof masks);
    return masks;
}

inline void SetDibMasks(BITMAPINFO& info, const RgbMasks& masks) {
    info.bmiHeader.biCompression = BI_BITFIELDS;
    std::memcpy(static_cast<void*>(info.bmiColors), masks.data(), sizeof masks);
}

}  // namespace vantrel
