/*
 * Converts colours between RGB and a hue-luminance-saturation model scaled to 0..240, and derives
 * darker and lighter shades by moving only the luminance. It also holds small environment queries:
 * the screen depth, the colour scheme read from the key store, and fixed answers for the desktop
 * version tests.
 */
#include "controls/common/color_hls.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/registry_store.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

constexpr double kHlsScale = 240.0;

// Rounds to the nearest integer and clamps to a byte, so 240.4 gives 240 and -0.3 gives 0.
uint8_t RoundToByte(double value) { return static_cast<uint8_t>(std::clamp<long>(std::lrint(value), 0, 255)); }

// The hue as a fraction of the full circle (0 <= hue < 1) of one resolved colour.
double HueFraction(double red, double green, double blue, double maximum, double delta) {
    double hue = 0;
    // When red and green tie as the maximum, the red branch wins. Pure green (0,1,0): delta 1, hue
    // = 2 + 0 = 2, then 2 / 6 gives 80 on the 240 scale.
    if (red == maximum) {
        hue = (green - blue) / delta;
    } else if (green != maximum) {
        hue = 4 + (red - green) / delta;
    } else {
        hue = 2 + (blue - red) / delta;
    }
    hue /= 6;
    // Only the red branch can go negative: (1,0,0.5) gives -0.5 / 6 = -0.083, so the result is
    // 0.917, which is 220 on the scale.
    return hue < 0 ? hue + 1 : hue;
}

}  // namespace

THLS ColorToHLS(TColor color) {
    const PlatformColor rgb = ResolveColor(color);
    const double red = GetRValue(rgb) / 255.0;
    const double green = GetGValue(rgb) / 255.0;
    const double blue = GetBValue(rgb) / 255.0;
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    const double luminance = (maximum + minimum) / 2;
    double saturation = 0;
    double hue = 0;
    // A grey keeps hue and saturation at 0.
    if (maximum != minimum) {
        const double delta = maximum - minimum;
        saturation = luminance < 0.5 ? delta / (maximum + minimum) : delta / (2 - maximum - minimum);
        hue = HueFraction(red, green, blue, maximum, delta);
    }
    // Pure red (255,0,0) gives H 0, S 240, L 120.
    return THLS{RoundToByte(hue * kHlsScale), RoundToByte(saturation * kHlsScale), RoundToByte(luminance * kHlsScale)};
}

TColor HLSToColor(uint8_t hue, uint8_t saturation, uint8_t luminance) {
    const double h = hue / 239.0;
    const double s = saturation / kHlsScale;
    const double l = luminance / kHlsScale;
    // v is the largest channel and m = 2l - v the smallest. Zero luminance makes v 0, which
    // returns black.
    const double v = l < 0.5 ? l * (1 + s) : l + s - l * s;
    if (v <= 0) return clBlack;
    const double t = h * 6;
    const int sextant = static_cast<int>(t);
    const double m = 2 * l - v;
    // The factor v * ((v - m) / v) equals v - m, so f is how far into the sextant the hue lies.
    const double f = v * ((v - m) / v) * (t - sextant);
    const double up = m + f;
    const double down = v - f;
    double red = v, green = up, blue = m;
    // Hue 239 gives t = 6 and sextant 6, which falls to the default red case with f = 0.
    switch (sextant) {
        case 1: red = down, green = v, blue = m; break;
        case 2: red = m, green = v, blue = up; break;
        case 3: red = m, green = down, blue = v; break;
        case 4: red = up, green = m, blue = v; break;
        case 5: red = v, green = m, blue = down; break;
        default: break;
    }
    // Luminance above 240 can push v above 1, so channels are capped at 255.
    const auto channel = [](double value) { return RoundToByte(std::min(value, 1.0) * 255); };
    return RGB(channel(red), channel(green), channel(blue));
}

TColor DarkerColor(TColor color, uint8_t amount) {
    const THLS hls = ColorToHLS(color);
    // The subtraction is done in int and floored at 0. For example, L 120 minus 200 gives 0, which
    // is black.
    return HLSToColor(hls.H, hls.S, static_cast<uint8_t>(std::max(hls.L - amount, 0)));
}

TColor LighterColor(TColor color, uint8_t amount) {
    const THLS hls = ColorToHLS(color);
    return HLSToColor(hls.H, hls.S, static_cast<uint8_t>(std::min(hls.L + amount, 255)));
}

bool ColorsTooClose(TColor first, TColor second) {
    const THLS a = ColorToHLS(first);
    const THLS b = ColorToHLS(second);
    // For example, hues 10 and 25 with luminances 100 and 150 are too close.
    return std::abs(a.H - b.H) < 20 && std::abs(a.L - b.L) < 60;
}

bool IsHighColorDisplay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // No primary screen counts as high colour.
    return screen == nullptr || screen->depth() > 8;
}

TXPColorScheme GetXPColorScheme() {
    TRegistry registry;
    registry.SetRootKey(TRootKey::HKEY_CURRENT_USER);
    std::string name;
    // A missing key leaves the name empty, which gives the blue scheme.
    if (registry.OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", false))
        name = UpperCase(registry.ReadString("ColorName"));
    if (name == "HOMESTEAD") return TXPColorScheme::xcsOlive;
    if (name == "METALLIC") return TXPColorScheme::xcsSilver;
    return TXPColorScheme::xcsBlue;
}

bool IsWindowsVersion(TWindowsVersion version) { return version == TWindowsVersion::wvWinVista; }

bool IsWindowsVersionOrLater(TWindowsVersion version) {
    // Version 6.0 of the NT line: the 98 test also asks for a minor number of at least 10.
    return version != TWindowsVersion::wvWin98;
}

}  // namespace vantrel
