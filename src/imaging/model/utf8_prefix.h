#pragma once
#include <cstddef>
#include <string_view>

namespace vantrel {

// The length of the longest prefix of a UTF-8 text that holds at most maxBytes bytes and cuts
// no character in two.
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);

}  // namespace vantrel
