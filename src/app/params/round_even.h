#pragma once
#include <cmath>

namespace vantrel {

// Round to the nearest integer, halves to the even neighbour, as the size fields do.
inline int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace vantrel
