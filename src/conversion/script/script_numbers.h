#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// Number texts of script lines and font texts. Reals accept "." or "," as the decimal
// separator and are written with ".", so a script reads the same on every machine.

// The integer of a text, 0 when it is not one.
int32_t ScriptIntOrZero(std::string_view text);

// The integer of a text; raises EConvertError when it is not one.
int32_t RequireScriptInt(std::string_view text);

// The finite real of a text, 0 when it is not one.
double ScriptRealOrZero(std::string_view text);

// The finite real of a text; raises EConvertError when it is not one.
double RequireScriptReal(std::string_view text);

// Fixed point with two decimals and a "." separator (1.5 gives "1.50").
std::string FormatScriptReal(double value);

}  // namespace vantrel
