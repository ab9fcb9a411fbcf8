#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

// Truncation toward zero and rounding (halves to even) of a double, saturated to the 32-bit
// range and NaN taken as 0, so that no conversion of a computed or stored value overflows.
inline int32_t SaturatedTrunc(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

inline int32_t SaturatedRound(double value) { return SaturatedTrunc(std::nearbyint(value)); }

}  // namespace vantrel
