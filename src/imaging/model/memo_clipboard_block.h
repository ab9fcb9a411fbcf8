#pragma once
// The memo editor's clipboard block: the L bytes of the copied UTF-8 text, a NUL byte, then
// L character formats of 280 bytes, the format of each byte's character in order.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "imaging/model/memo_text.h"

namespace vantrel {

// The block of characters [first, last) of the memo (clamped to its text).
std::vector<uint8_t> EncodeMemoClipboardBlock(const TIEMemoText& memo, size_t first, size_t last);

// The characters of a block, each with its own format (Formats holds one entry per character,
// FormatIndex counts up from 0), or nothing when the block holds no NUL or its size differs
// from L + 1 + 280 L.
std::optional<TIEMemoText> DecodeMemoClipboardBlock(std::span<const uint8_t> block);

}  // namespace vantrel
