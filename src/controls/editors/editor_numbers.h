#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace vantrel {

// Number texts of the editors: "." as decimal separator, as script lines have it; integers
// beyond the 64-bit range saturate instead of overflowing.

// A decimal integer with an optional sign, surrounding blanks allowed.
std::optional<int64_t> ParseEditorInteger(const QString& text);
// Hexadecimal digits (no prefix) with an optional sign.
std::optional<int64_t> ParseEditorHex(const QString& text);
// A decimal number with optional exponent; infinities and NaN are refused.
std::optional<double> ParseEditorFloat(const QString& text);

// The value rounded to the nearest integer (ties to even), held to the 64-bit range.
int64_t RoundToInt64(double value);
// The value truncated towards zero, held to the 64-bit range.
int64_t TruncToInt64(double value);

}  // namespace vantrel
