#pragma once
#include <string>
#include <string_view>

namespace vantrel {

// Text helpers with the class library's semantics on UTF-8 text. Letter case is folded for the
// ASCII letters only; other bytes compare as they are.

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// True when a and b are equal without regard to letter case.
bool SameText(std::string_view a, std::string_view b);
// Negative, zero or positive as a sorts before, equal to or after b without regard to case.
int CompareText(std::string_view a, std::string_view b);
// The text without leading and trailing spaces and control characters.
std::string_view Trim(std::string_view text);

}  // namespace vantrel
