/*
 * Checks and decodes one UTF-8 sequence: the length check already rejects overlongs, surrogates
 * and values past U+10FFFF, so decoding trusts the length it is given.
 */
#include "platform/utf8_sequence.h"

#include <cstdint>

namespace vantrel {

size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    // Reads text[0], so text must not be empty.
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        // Continuation bytes, C0, C1 (always overlong) and F5 upward lead nothing.
        return 0;
    }
    // Only the second byte has a narrowed range; later bytes need just the 10xxxxxx pattern.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

char32_t Utf8CodePoint(std::string_view text, size_t length) {
    static constexpr uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t code = static_cast<uint8_t>(text[0]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) code = code << 6 | (static_cast<uint8_t>(text[i]) & 0x3F);
    return code;
}

}  // namespace vantrel
