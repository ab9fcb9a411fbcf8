#include "export/pdf_text_string.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace vantrel {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte count of the sequence that the lead byte starts; 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Decodes the character at text[at], moving at past it; a malformed sequence gives U+FFFD and
// moves one byte on.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = SequenceLength(lead);
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return kReplacementCharacter;
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
        if (!IsContinuation(byte)) {
            ++at;
            return kReplacementCharacter;
        }
        code = code << 6 | (byte & 0x3F);
    }
    // The smallest code point of each length: a longer sequence for a smaller one is malformed.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    at += valid ? static_cast<size_t>(length) : 1;
    return valid ? code : kReplacementCharacter;
}

void AppendHexUnit(std::string& hex, uint32_t unit) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
    hex += digits;
}

}  // namespace

std::string PdfTextString(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string literal = "(";
        for (const char c : text) {
            if (c == '(' || c == ')' || c == '\\') literal += '\\';
            literal += c;
        }
        return literal.append(")");
    }
    std::string hex = "<FEFF";
    for (size_t at = 0; at < text.size();) {
        const char32_t code = NextCodePoint(text, at);
        if (code < 0x10000) {
            AppendHexUnit(hex, code);
        } else {
            AppendHexUnit(hex, 0xD800 + ((code - 0x10000) >> 10));
            AppendHexUnit(hex, 0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return hex.append(">");
}

}  // namespace vantrel
