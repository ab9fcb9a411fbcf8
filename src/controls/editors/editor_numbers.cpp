/*
 * Turns editor texts into 64-bit integers or finite doubles and converts doubles to integers,
 * holding every out-of-range result at the int64 limits instead of wrapping.
 */
#include "controls/editors/editor_numbers.h"

#include <cmath>
#include <limits>

#include "platform/number_text.h"

namespace vantrel {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The value of a decimal or hexadecimal digit, -1 for any other character.
int DigitValue(QChar character) {
    const char16_t code = character.toLower().unicode();
    if (code >= u'0' && code <= u'9') return code - u'0';
    if (code >= u'a' && code <= u'f') return code - u'a' + 10;
    return -1;
}

// Digits in the base with an optional sign; a magnitude beyond the range saturates.
std::optional<int64_t> ParseDigits(const QString& text, int base) {
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'+' || trimmed[at] == u'-')) negative = trimmed[at++] == u'-';
    if (at == trimmed.size()) return std::nullopt;
    // A negative magnitude may reach 2^63, one more than the positive limit, so
    // "-9223372036854775808" parses exactly while "9223372036854775808" saturates to the maximum.
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(kMax);
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; at < trimmed.size(); ++at) {
        const int digit = DigitValue(trimmed[at]);
        if (digit < 0 || digit >= base) return std::nullopt;
        // magnitude * base + digit stays within limit exactly when magnitude <= (limit - digit) /
        // base. Once past it, the remaining characters are still checked, so
        // "99999999999999999999x" is refused rather than saturated.
        if (saturated || magnitude > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
            saturated = true;
            continue;
        }
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (saturated) return negative ? kMin : kMax;
    // Negating in unsigned arithmetic keeps 2^63 representable; converted back, it becomes the
    // int64 minimum.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

int64_t Saturate(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable as a double while the maximum is not, so the bound is tested
    // as >= 2^63; -2^63 itself still converts directly.
    if (value >= 9223372036854775808.0) return kMax;
    if (value < -9223372036854775808.0) return kMin;
    return static_cast<int64_t>(value);
}

}  // namespace

std::optional<int64_t> ParseEditorInteger(const QString& text) { return ParseDigits(text, 10); }

std::optional<int64_t> ParseEditorHex(const QString& text) { return ParseDigits(text, 16); }

std::optional<double> ParseEditorFloat(const QString& text) {
    const std::optional<double> value = TryStrToFloat(text.toStdString());
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// nearbyint follows the current rounding mode; in the default mode 2.5 gives 2 and 3.5 gives 4.
int64_t RoundToInt64(double value) { return Saturate(std::nearbyint(value)); }

int64_t TruncToInt64(double value) { return Saturate(std::trunc(value)); }

}  // namespace vantrel
