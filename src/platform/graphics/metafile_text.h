#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace vantrel {

// The text of a metafile record as UTF-8: the single bytes of Windows metafiles and of the
// enhanced metafiles' ANSI records in the Western code page 1252, and UTF-16 little-endian
// code units (unpaired surrogates become U+FFFD). Text stops at the first NUL.
std::string AnsiToUtf8(std::span<const uint8_t> bytes);
std::string Utf16ToUtf8(std::span<const uint8_t> bytes);

}  // namespace vantrel
