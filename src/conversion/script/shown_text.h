#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// Text read from a file as a message shows it: at most `limit` bytes of it, every byte that is
// not printable ASCII written as \xNN (so no escape code reaches a terminal), and "..." when
// it was cut.
std::string ShownText(std::string_view text, size_t limit = 40);

}  // namespace vantrel
