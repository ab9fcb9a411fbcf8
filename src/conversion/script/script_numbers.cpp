/*
 * Reads and writes the numbers of script lines. The Require forms raise EConvertError quoting the
 * text through ShownText, and the OrZero forms fall back to 0.
 */
#include "conversion/script/script_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "conversion/script/shown_text.h"
#include "platform/errors.h"
#include "platform/number_text.h"

namespace vantrel {
namespace {

std::string QuotedForMessage(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(ShownText(text)).push_back('\'');
    return quoted;
}

std::optional<double> TryScriptReal(std::string_view text) {
    std::string pointed(text);
    // Every comma becomes a point before parsing, so "1,5" reads as 1.5.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const auto value = TryStrToFloat(pointed);
    // Infinite and NaN results count as no number, so ScriptRealOrZero gives 0 for them.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

int32_t ScriptIntOrZero(std::string_view text) { return StrToIntDef(text, 0); }

int32_t RequireScriptInt(std::string_view text) {
    if (const auto value = TryStrToInt(text)) return *value;
    throw EConvertError(QuotedForMessage(text) + " is not a valid integer value");
}

double ScriptRealOrZero(std::string_view text) { return TryScriptReal(text).value_or(0.0); }

double RequireScriptReal(std::string_view text) {
    if (const auto value = TryScriptReal(text)) return *value;
    throw EConvertError(QuotedForMessage(text) + " is not a valid floating point value");
}

std::string FormatScriptReal(double value) {
    // to_chars never uses the locale's decimal separator.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc()) return "0.00";
    return std::string(buffer, end);
}

}  // namespace vantrel
