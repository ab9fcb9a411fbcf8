#pragma once
#include <string_view>

namespace vantrel {

// The number in text, accepting "," or "." as the decimal separator; defaultValue when the
// text holds no number either way.
double IEStrToFloatAnySep(std::string_view text, double defaultValue);

}  // namespace vantrel
