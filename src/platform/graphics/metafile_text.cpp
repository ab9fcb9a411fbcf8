/*
 * Converts the bytes of record text to UTF-8, stopping at the first zero byte or zero code unit.
 */
#include "platform/graphics/metafile_text.h"

#include "platform/text_decoding.h"

namespace vantrel {

namespace {

bool HighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool LowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

std::string AnsiToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    for (const uint8_t byte : bytes) {
        if (byte == 0) break;
        AppendUtf8(out, Windows1252Char(byte));
    }
    return out;
}

std::string Utf16ToUtf8(std::span<const uint8_t> bytes) {
    std::string out;
    const size_t units = bytes.size() / 2;
    // The low byte comes first; an odd trailing byte belongs to no unit.
    const auto unitAt = [&](size_t i) { return static_cast<char32_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)); };
    for (size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        if (unit == 0) break;
        if (HighSurrogate(unit) && i + 1 < units && LowSurrogate(unitAt(i + 1))) {
            // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            // A lone surrogate becomes U+FFFD; the next unit is then read on its own.
            AppendUtf8(out, HighSurrogate(unit) || LowSurrogate(unit) ? char32_t{0xFFFD} : unit);
        }
    }
    return out;
}

}  // namespace vantrel
