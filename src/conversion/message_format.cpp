/*
 * Splits message text into percent conversions with ConversionLength, which both public functions
 * share so they cut text the same way. FormatConversions lists the conversions lower-cased, for
 * comparing a translation with its default. FormatText copies the text between conversions and
 * fills "%s" and "%d" from the arguments.
 */
#include "conversion/message_format.h"

#include <cctype>

#include "platform/text_utils.h"

namespace vantrel {

namespace {

// Cast to unsigned char first, because std::isalpha on a negative char value is undefined.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Length of the conversion that starts with the "%" at text[start].
size_t ConversionLength(std::string_view text, size_t start) {
    if (start + 1 < text.size() && text[start + 1] == '%') return 2;
    size_t end = start + 1;
    while (end < text.size() && !IsLetter(text[end])) ++end;
    // Ends just past the first letter, or at the text's end if there is none: "%5d of" gives 3,
    // and "%5" at the end gives 2. The result is never below 1, so both callers' loops always
    // advance.
    return std::min(end + 1, text.size()) - start;
}

}  // namespace

std::string TFormatArg::Text() const {
    if (const auto* number = std::get_if<int64_t>(&value_)) return std::to_string(*number);
    return std::get<std::string>(value_);
}

std::vector<std::string> FormatConversions(std::string_view text) {
    std::vector<std::string> conversions;
    for (size_t pos = text.find('%'); pos != std::string_view::npos; pos = text.find('%', pos)) {
        const size_t length = ConversionLength(text, pos);
        const std::string_view conversion = text.substr(pos, length);
        // "%%" is left out, and the rest are lower-cased, so "%D" and "%d" compare equal.
        if (conversion != "%%") conversions.push_back(LowerCase(conversion));
        pos += length;
    }
    return conversions;
}

std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args) {
    std::string result;
    auto arg = args.begin();
    size_t pos = 0;
    for (size_t start = format.find('%'); start != std::string_view::npos; start = format.find('%', pos)) {
        result.append(format.substr(pos, start - pos));
        const size_t length = ConversionLength(format, start);
        const std::string conversion = LowerCase(format.substr(start, length));
        if (conversion == "%%") {
            result += '%';
        } else if ((conversion == "%s" || conversion == "%d") && arg != args.end()) {
            result += (arg++)->Text();
        } else {
            result.append(format.substr(start, length));
        }
        pos = start + length;
    }
    result.append(format.substr(pos));
    return result;
}

}  // namespace vantrel
