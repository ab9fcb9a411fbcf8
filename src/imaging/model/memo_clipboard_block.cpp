/*
 * Turns a character range of a memo into a clipboard block and back, going through the UTF-8
 * helpers of memo_text. Encoding writes every character's UTF-8 bytes and then one kCharFormatSize
 * record per byte. A multi-byte character therefore repeats its format. Decoding checks the sizes,
 * then reads the record of each character's first byte. Every decoded character gets a Formats
 * entry of its own.
 */
#include "imaging/model/memo_clipboard_block.h"

#include <algorithm>
#include <string_view>

namespace vantrel {

std::vector<uint8_t> EncodeMemoClipboardBlock(const TIEMemoText& memo, size_t first, size_t last) {
    // Clamping to the shorter of Text and FormatIndex keeps both indexes in range. When first >=
    // last nothing is copied, and the block is a single NUL byte.
    last = std::min(last, std::min(memo.Text.size(), memo.FormatIndex.size()));
    std::vector<uint8_t> text;
    std::vector<const TIEVCharFormat*> byteFormats;
    // Any index outside Formats, negative ones included once cast to size_t, takes this default
    // format.
    const TIEVCharFormat fallback;
    for (size_t i = first; i < last; ++i) {
        const std::string bytes = EncodeUtf8Character(memo.Text[i]);
        const auto index = static_cast<size_t>(memo.FormatIndex[i]);
        text.insert(text.end(), bytes.begin(), bytes.end());
        // One pointer per byte, so a two-byte character writes its format into two records.
        byteFormats.insert(byteFormats.end(), bytes.size(), index < memo.Formats.size() ? &memo.Formats[index] : &fallback);
    }
    // The vector starts zeroed, which makes the byte at text.size() the NUL separator. For 3 text
    // bytes the size is 3 + 1 + 3 × kCharFormatSize.
    std::vector<uint8_t> block(text.size() + 1 + kCharFormatSize * text.size());
    std::copy(text.begin(), text.end(), block.begin());
    for (size_t i = 0; i < byteFormats.size(); ++i) {
        byteFormats[i]->WriteTo(std::span<uint8_t, kCharFormatSize>(&block[text.size() + 1 + i * kCharFormatSize], kCharFormatSize));
    }
    return block;
}

std::optional<TIEMemoText> DecodeMemoClipboardBlock(std::span<const uint8_t> block) {
    // The first NUL ends the text.
    const auto nul = std::find(block.begin(), block.end(), uint8_t{0});
    if (nul == block.end()) return std::nullopt;
    const auto length = static_cast<size_t>(nul - block.begin());
    // Divided rather than multiplied, so that no length can overflow the check.
    const size_t recordBytes = block.size() - length - 1;
    // The size must be exactly length + 1 + length × kCharFormatSize. For 2 text bytes that is 3 +
    // 2 × kCharFormatSize.
    if (recordBytes % kCharFormatSize != 0 || recordBytes / kCharFormatSize != length) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(block.data()), length);
    const std::span<const uint8_t> records = block.subspan(length + 1);
    TIEMemoText memo;
    for (const Utf8Character& character : DecodeUtf8Characters(text)) {
        // Each character reads the record at its first byte's offset. The records of its
        // continuation bytes are not read.
        const auto record = records.subspan(character.Offset * kCharFormatSize).first<kCharFormatSize>();
        memo.Text.push_back(character.Code);
        // FormatIndex counts 0, 1, 2, … because every character appends a format of its own.
        memo.FormatIndex.push_back(static_cast<int32_t>(memo.Formats.size()));
        memo.Formats.push_back(TIEVCharFormat::ReadFrom(record));
    }
    return memo;
}

}  // namespace vantrel
