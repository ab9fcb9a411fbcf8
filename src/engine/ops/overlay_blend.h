#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel {

// The 8-bit weight of an opacity in percent (held to 0..100): round(opacity / 100 x 255).
inline int32_t OpacityWeight(int32_t opacityPercent) {
    return static_cast<int32_t>(std::nearbyint(std::clamp(opacityPercent, 0, 100) / 100.0 * 255));
}

// A channel moved towards a target by weight / 256: c + ((t - c) x weight) shifted right by 8,
// rounding towards minus infinity.
inline uint8_t BlendToward(uint8_t channel, uint8_t target, int32_t weight) {
    return static_cast<uint8_t>(channel + (((target - channel) * weight) >> 8));
}

}  // namespace vantrel
