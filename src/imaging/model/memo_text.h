#pragma once
// A memo's text as its editor holds it, and its stored form: UTF-8 bytes with one format
// index per byte, each byte carrying its character's format.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/model/ie_char_format.h"

namespace vantrel {

// Unicode characters, one index into Formats per character.
struct TIEMemoText {
    std::u32string Text;
    std::vector<int32_t> FormatIndex;
    std::vector<TIEVCharFormat> Formats;
};

// One character of a UTF-8 text and the offset of its first byte.
struct Utf8Character {
    char32_t Code;
    size_t Offset;
};

// The characters of a UTF-8 text up to its first NUL; a byte that starts no valid sequence
// reads as U+FFFD on its own.
std::vector<Utf8Character> DecodeUtf8Characters(std::string_view text);

// The UTF-8 bytes of one character (U+FFFD for values that are no character).
std::string EncodeUtf8Character(char32_t code);

// The memo of a stored text. Each character takes the index of its first byte; an index that
// is missing or names no format becomes 0. With no formats every index is 0 and the caller
// supplies the first format. Use counts are counted again from the indexes.
TIEMemoText MemoTextFromStorage(std::string_view text, const std::vector<int32_t>& byteFormatIndex,
                                std::vector<TIEVCharFormat> formats);

// The stored form of a memo: its UTF-8 bytes and one index per byte.
void MemoTextToStorage(const TIEMemoText& memo, std::string& text, std::vector<int32_t>& byteFormatIndex);

// Sets every format's use count to the number of characters that name it.
void RecountFormatUses(TIEMemoText& memo);

}  // namespace vantrel
