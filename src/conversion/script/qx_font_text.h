#pragma once
#include <string>
#include <string_view>

#include "engine/ops/qx_font.h"

namespace vantrel {

// The watermark font as one field of a script line: 28 values joined by ",", the text first
// (with "||" escaped as "#124#124" and then "," as "#44"), the face name, then 26 integers.
std::string FormatQxFont(const TQXFont& font);

// Reads a font text; missing trailing values read as 1. A value that is not an integer raises
// EConvertError naming the value ("size: 'big' is not a valid integer value").
void ParseQxFont(std::string_view text, TQXFont& font);

// Every "#124#124" becomes "||", then every "#44" becomes ",".
std::string UnescapeFontText(std::string_view text);

}  // namespace vantrel
