#pragma once
#include <cstdint>

namespace vantrel {

// Font styles as a set: bold, italic, underline, strike-out.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

}  // namespace vantrel
