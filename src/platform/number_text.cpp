/*
 * Parses integer and float text without regard to locale: it trims, takes one sign, then hands the
 * rest to std::from_chars, which must consume all of it.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/text_utils.h"

namespace vantrel {
namespace {

// Splits off a leading sign; answers true for a minus.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Removes a "$" or "0x" prefix; answers whether there was one.
bool TakeHexPrefix(std::string_view& text) {
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
        return true;
    }
    // A bare "0x" is no prefix; it falls through to the decimal parse, which rejects it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        return true;
    }
    return false;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    T value{};
    const char* end = digits.data() + digits.size();
    // The digits must fill the whole text. For unsigned types, from_chars also refuses a sign, so
    // "$-5" or "--5" is no number.
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    if (TakeHexPrefix(text)) {
        // Leading zeros count: "$000000001" has nine digits and is refused.
        if (text.size() > 8) return std::nullopt;
        const auto bits = ParseWhole<uint32_t>(text, 16);
        if (!bits) return std::nullopt;
        // Negation is taken modulo 2^32, so "-$1" gives 0xFFFFFFFF, which reads as -1.
        const uint32_t pattern = negative ? 0u - *bits : *bits;
        return static_cast<int32_t>(pattern);
    }
    const auto magnitude = ParseWhole<uint64_t>(text, 10);
    if (!magnitude) return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (*magnitude > limit) return std::nullopt;
    const int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
    return static_cast<int32_t>(value);
}

int32_t StrToIntDef(std::string_view text, int32_t defaultValue) {
    return TryStrToInt(text).value_or(defaultValue);
}

std::optional<double> TryStrToFloat(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    // from_chars for double takes a minus itself, so without this check "--1" would read as 1.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars reads "inf" and "nan"; the finite check turns them into no number.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

double StrToFloatDef(std::string_view text, double defaultValue) {
    return TryStrToFloat(text).value_or(defaultValue);
}

}  // namespace vantrel
