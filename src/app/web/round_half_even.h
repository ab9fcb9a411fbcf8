#pragma once
#include <cmath>

namespace vantrel {

// Rounds to the nearest integer, halves to the even neighbour.
inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace vantrel
