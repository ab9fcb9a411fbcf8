#pragma once
#include <array>
#include <string>
#include <string_view>

#include "qt_support/system_colors.h"

namespace vantrel {

// The sixteen custom colours of the colour dialog, kept in the key store under the current
// user's "SoftWare" key (and the sub-key, when one is named) as string values "0" to "15", each
// "Color" + a letter A to P + "=" + six hexadecimal digits of the colour value.
using TCustomColors = std::array<TColor, 16>;

// The stored line of one custom colour, e.g. "ColorA=ff8000".
std::string CustomColorLine(int index, TColor color);
// Reads the colours without creating keys; a missing or unreadable value gives white.
TCustomColors LoadCustomColors(std::string_view subKey);
// Writes the sixteen values, creating the keys.
void SaveCustomColors(std::string_view subKey, const TCustomColors& colors);

}  // namespace vantrel
