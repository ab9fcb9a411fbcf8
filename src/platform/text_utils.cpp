/*
 * Byte-wise helpers for letter case, comparison and trimming on UTF-8 strings: only the 26 ASCII
 * letters are folded, and every byte of 0x80 or above passes through unchanged, so multibyte
 * characters are never altered.
 */
#include "platform/text_utils.h"

#include <algorithm>

namespace vantrel {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Blank is any byte up to 0x20: space, tab, CR, LF and the other control characters; DEL and bytes
// of 0x80 or more are kept.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), AsciiLower);
    return result;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), AsciiUpper);
    return result;
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Bytes compare as unsigned after folding, so non-ASCII bytes sort after ASCII, and a
        // prefix sorts first: "ab" before "ABC".
        const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
    // The size test settles unequal lengths without a scan.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace vantrel
