/*
 * Converts between a memo's stored form and its editor form. The stored form is UTF-8 bytes with
 * one format index per byte; the editor form is char32_t text with one index per character.
 * Decoding checks each sequence and turns every byte that begins no valid sequence into U+FFFD.
 * Encoding maps non-characters to U+FFFD. Loading ends with RecountFormatUses, so use counts
 * always follow FormatIndex.
 */
#include "imaging/model/memo_text.h"

namespace vantrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of a valid sequence starting at text[at] and its character, or 0.
size_t ValidSequence(std::string_view text, size_t at, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    size_t length = 0;
    char32_t minimum = 0;
    // The lead byte fixes the sequence length and its payload bits. A continuation byte (10xxxxxx)
    // or a lead of 0xF8 and above returns 0.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (text.size() - at < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF (F4 90 80 80
    // gives 0x110000) and surrogates (ED A0 80 gives 0xD800).
    const bool valid = code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}

}  // namespace

std::vector<Utf8Character> DecodeUtf8Characters(std::string_view text) {
    // Text after the first NUL is ignored.
    text = text.substr(0, text.find('\0'));
    std::vector<Utf8Character> characters;
    characters.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = ValidSequence(text, at, code);
        characters.push_back({length > 0 ? code : kReplacement, at});
        // A failed sequence advances only one byte, so following bytes are read again. E2 41 gives
        // U+FFFD and then 'A'.
        at += length > 0 ? length : 1;
    }
    return characters;
}

std::string EncodeUtf8Character(char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | code >> 6);
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | code >> 12);
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Four bytes cover U+10000 to U+10FFFF; the check at the top keeps larger values out.
        bytes += static_cast<char>(0xF0 | code >> 18);
        bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

TIEMemoText MemoTextFromStorage(std::string_view text, const std::vector<int32_t>& byteFormatIndex,
                                std::vector<TIEVCharFormat> formats) {
    TIEMemoText memo;
    memo.Formats = std::move(formats);
    const auto formatCount = static_cast<int64_t>(memo.Formats.size());
    for (const Utf8Character& character : DecodeUtf8Characters(text)) {
        // A character takes the index of its first byte. An offset past byteFormatIndex reads as
        // 0, and so does an index outside Formats, on the next line.
        const int64_t index = character.Offset < byteFormatIndex.size() ? byteFormatIndex[character.Offset] : 0;
        memo.Text.push_back(character.Code);
        memo.FormatIndex.push_back(index >= 0 && index < formatCount ? static_cast<int32_t>(index) : 0);
    }
    // Counts taken over from the caller's formats are replaced by counts from the new indexes.
    RecountFormatUses(memo);
    return memo;
}

void MemoTextToStorage(const TIEMemoText& memo, std::string& text, std::vector<int32_t>& byteFormatIndex) {
    text.clear();
    byteFormatIndex.clear();
    for (size_t i = 0; i < memo.Text.size(); ++i) {
        const std::string bytes = EncodeUtf8Character(memo.Text[i]);
        text += bytes;
        // Every byte of a character repeats its index. A character with no FormatIndex entry
        // stores 0.
        byteFormatIndex.insert(byteFormatIndex.end(), bytes.size(), i < memo.FormatIndex.size() ? memo.FormatIndex[i] : 0);
    }
}

void RecountFormatUses(TIEMemoText& memo) {
    for (TIEVCharFormat& format : memo.Formats) format.UseCount = 0;
    for (const int32_t index : memo.FormatIndex) {
        // Negative and out-of-range indexes are counted for no format.
        if (index >= 0 && static_cast<size_t>(index) < memo.Formats.size()) ++memo.Formats[static_cast<size_t>(index)].UseCount;
    }
}

}  // namespace vantrel
