/*
 * Decoders for the text a PostScript writer emits, so tests can compare page data with source
 * bytes. ASCII85 turns each five characters into four bytes, and run-length records become literal
 * copies or repeated bytes.
 */
#pragma once
#include <cstdint>
#include <string>

namespace vantrel::testing {

// Decodes ASCII85 text up to its "~>" marker, skipping line breaks; sets end to the position
// after the marker.
inline std::string DecodeASCII85(const std::string& text, size_t start, size_t& end) {
    std::string out;
    uint32_t value = 0;
    int count = 0;
    size_t i = start;
    for (; i < text.size() && text.compare(i, 2, "~>") != 0; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') continue;
        if (c == 'z' && count == 0) {
            out.append(4, '\0');
            continue;
        }
        value = value * 85 + static_cast<uint32_t>(c - '!');
        if (++count == 5) {
            for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
            value = 0;
            count = 0;
        }
    }
    if (count > 0) {
        // A short final group of n characters is padded with the top digit 84 and gives n − 1
        // bytes; for example, 3 characters give 2 bytes.
        for (int pad = count; pad < 5; ++pad) value = value * 85 + 84;
        for (int b = 0; b < count - 1; ++b) out += static_cast<char>(value >> (24 - 8 * b));
    }
    // Steps past the two-character marker; if no marker was found, end lands two past the text's
    // size.
    end = i + 2;
    return out;
}

// Decodes RunLengthDecode data up to its end byte 128.
inline std::string DecodeRunLength(const std::string& data) {
    std::string out;
    for (size_t i = 0; i < data.size();) {
        const auto length = static_cast<uint8_t>(data[i++]);
        if (length == 128) break;
        // Lengths 0 to 127 copy length + 1 literal bytes. Lengths 129 to 255 repeat the next byte
        // 257 − length times, so 254 gives 3 copies.
        if (length < 128) {
            out.append(data, i, length + 1u);
            i += length + 1u;
        } else if (i < data.size()) {
            out.append(257u - length, data[i++]);
        }
    }
    return out;
}

}  // namespace vantrel::testing
