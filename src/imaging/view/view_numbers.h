#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

// Truncation toward zero and rounding (halves to even) of the view's arithmetic, saturated to
// the 32-bit range so that no conversion overflows.
inline int ViewTrunc(double value) {
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(std::trunc(value));
}

inline int ViewRound(double value) { return ViewTrunc(std::nearbyint(value)); }

}  // namespace vantrel
