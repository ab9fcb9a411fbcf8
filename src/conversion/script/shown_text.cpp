/*
 * Walks at most limit bytes once, copying printable ASCII as it stands and spelling each other
 * byte as a backslash, x and two hex digits.
 */
#include "conversion/script/shown_text.h"

namespace vantrel {

std::string ShownText(std::string_view text, size_t limit) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            // The high nibble comes first, so byte 0x1B shows as \x1B, never as the raw escape.
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0xF];
        }
    }
    if (text.size() > limit) shown += "...";
    return shown;
}

}  // namespace vantrel
