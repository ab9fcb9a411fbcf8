#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel {

// One argument of FormatText: a number or a text.
class TFormatArg {
public:
    template <std::integral Number>
    TFormatArg(Number number) : value_(static_cast<int64_t>(number)) {}
    TFormatArg(std::string_view text) : value_(std::string(text)) {}
    TFormatArg(const std::string& text) : value_(text) {}
    TFormatArg(const char* text) : value_(std::string(text)) {}

    std::string Text() const;

private:
    std::variant<int64_t, std::string> value_;
};

// The format conversions of a message text in order, letter case folded ("%D" is "%d"); "%%"
// is a literal percent sign and no conversion. Any other "%" starts a conversion that runs to
// the next letter (or the end of the text).
std::vector<std::string> FormatConversions(std::string_view text);

// Fills the "%s" and "%d" conversions of a message text with the arguments in order ("%D" as
// "%d", "%%" as "%"), each written as its text whatever its kind. A conversion with no argument
// left, or of another form ("%x", "%5d", ...), stays as written; arguments left over are
// ignored. Never reads beyond the arguments given.
std::string FormatText(std::string_view format, std::initializer_list<TFormatArg> args);

}  // namespace vantrel
