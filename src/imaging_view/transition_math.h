#pragma once
#include <cstdint>

namespace vantrel {

// v divided by 2, truncated toward zero, and one more than that: the halves of the table
// effects' formulas.
constexpr int32_t Half(int32_t v) { return v / 2; }
constexpr int32_t HalfPlusOne(int32_t v) { return v / 2 + 1; }

}  // namespace vantrel
