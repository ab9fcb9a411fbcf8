#pragma once
#include <cstdint>

#include "qt_support/system_colors.h"

namespace vantrel {

// Colour arithmetic in the hue-luminance-saturation model, each on a 0..240 scale.

struct THLS {
    uint8_t H = 0;
    uint8_t S = 0;
    uint8_t L = 0;
    bool operator==(const THLS&) const = default;
};

// Hue, saturation and luminance of the resolved colour, each rounded to 0..240.
THLS ColorToHLS(TColor color);
// The colour of the three values; the hue is read against 239, so 239 and 240 both wrap to red.
// Luminance above 240 saturates towards white.
TColor HLSToColor(uint8_t hue, uint8_t saturation, uint8_t luminance);

// The colour with its luminance lowered by amount (not below 0).
TColor DarkerColor(TColor color, uint8_t amount);
// The colour with its luminance raised by amount (capped at 255, which saturates).
TColor LighterColor(TColor color, uint8_t amount);
// Whether two colours are too close to tell apart: hues less than 20 and luminances less than
// 60 apart.
bool ColorsTooClose(TColor first, TColor second);

// Whether the screen shows more than 256 colours; true when no screen tells otherwise.
bool IsHighColorDisplay();

// The desktop's visual-style colour scheme, from the key store's "ThemeManager" key.
enum class TXPColorScheme { xcsBlue = 0, xcsOlive = 1, xcsSilver = 2 };
TXPColorScheme GetXPColorScheme();

// Desktop versions that the controls' version tests name. The controls run as on the latest one
// they know: visual styles count as inactive and every test answers as "Vista or later" does.
enum class TWindowsVersion { wvWin95, wvWinNT4, wvWin98, wvWinME, wvWin2000, wvWinXP, wvWin2003, wvWinVista };
bool IsWindowsVersion(TWindowsVersion version);
bool IsWindowsVersionOrLater(TWindowsVersion version);

}  // namespace vantrel
