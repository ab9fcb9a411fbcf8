#include "imaging/model/utf8_prefix.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {

size_t Utf8PrefixLength(std::string_view text, size_t maxBytes) {
    size_t length = std::min(text.size(), maxBytes);
    // Step back over continuation bytes so that the cut falls before a character's first byte.
    if (length < text.size()) {
        while (length > 0 && (static_cast<uint8_t>(text[length]) & 0xC0) == 0x80) --length;
    }
    return length;
}

}  // namespace vantrel
