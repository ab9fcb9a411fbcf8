#pragma once
#include <algorithm>

namespace vantrel {

// The marching ants' shortest step, in milliseconds.
inline constexpr int kAntsInterval = 210;

// The ants timer's interval after an outline that took elapsedMs to draw: with a negative
// divisor, slow outlines step less often (elapsed × 100 / -divisor, never below kAntsInterval);
// a divisor of 0 or more keeps the current interval.
inline int IEAntsInterval(double elapsedMs, int divisor, int current) {
    if (divisor >= 0) return current;
    return std::max(kAntsInterval, static_cast<int>(std::min(elapsedMs * 100 / -divisor, 1e9)));
}

}  // namespace vantrel
