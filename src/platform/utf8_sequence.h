#pragma once
#include <cstddef>
#include <string_view>

namespace vantrel {

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
size_t Utf8SequenceLength(std::string_view text);

// The code point of the well-formed UTF-8 sequence of the given length at the start of text.
char32_t Utf8CodePoint(std::string_view text, size_t length);

}  // namespace vantrel
