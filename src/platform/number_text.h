#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// Integer text as the class library reads it: optional sign, then decimal digits, or "$" / "0x"
// followed by up to eight hexadecimal digits (taken as a 32-bit pattern, so "$FFFFFFFF" is -1).
// Surrounding blanks are ignored; anything else, or a decimal value outside 32 bits, is no number.
std::optional<int32_t> TryStrToInt(std::string_view text);
int32_t StrToIntDef(std::string_view text, int32_t defaultValue);

// Decimal floating-point text with "." as the separator and an optional exponent, independent
// of the locale. Surrounding blanks are ignored; anything else is no number.
std::optional<double> TryStrToFloat(std::string_view text);
double StrToFloatDef(std::string_view text, double defaultValue);

}  // namespace vantrel
