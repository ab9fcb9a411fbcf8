#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

class TIEBitmap;

// Kinds of picture source text.
enum TIESourceTextKind : int32_t {
    iestConstArray,     // a Pascal constant byte array of the encoded picture
    iestHexList,        // a comma-separated list of 0x.. bytes
    iestBase64,         // Base64 lines of 76 characters
    iestCharacterArt,   // one character per pixel, by grey level
};

// The text lines of each kind, each ended by "\n".

// "const", "  <Name>_Size = N;", "  <Name> : array [0..<Name>_Size-1] of byte = (", then the
// bytes as "$XX," entries, 18 to an indented line, the last one ending in ");". Name is
// fileName with its first "." replaced by "_".
std::string IESourceTextConstArray(std::span<const uint8_t> bytes, std::string_view fileName);
// "\\ Size=N", then the bytes as "0xXX," entries, 15 to a line, the last one without comma.
std::string IESourceTextHexList(std::span<const uint8_t> bytes);
std::string IESourceTextBase64(std::span<const uint8_t> bytes);
// One line per row from the top, a character of "W@#*+:., " per pixel from dark to light.
// Only ie24RGB pictures are drawn; others give an empty text.
std::string IESourceTextCharacterArt(TIEBitmap& bitmap);

}  // namespace vantrel
