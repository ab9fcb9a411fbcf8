// Blend operations of layered rendering.
#include "imaging/model/ie_combine_pixel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/model/ie_globals.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {

namespace {

// Dodge divides base·256 by the blend's complement and caps at 255; blend 255 returns 255 before
// dividing by zero. Example: base 50, blend 155 gives 12800 / 100 = 128.
int Dodge(int base, int blend) { return blend == 255 ? 255 : std::min(255, (base << 8) / (255 - blend)); }
// Burn mirrors Dodge on the complements; blend 0 returns 0 before dividing by zero.
int Burn(int base, int blend) { return blend == 0 ? 0 : std::max(0, 255 - ((255 - base) << 8) / blend); }
// The half variants shift by 7 instead of 8, halving the gain, and guard the same zero divisors.
int HalfDodge(int base, int blend) { return blend == 255 ? 255 : std::min(255, (base << 7) / (255 - blend)); }
int HalfBurn(int base, int blend) { return blend == 0 ? 0 : std::max(0, 255 - ((255 - base) << 7) / blend); }
// Reflect squares the base over the blend's complement. Example: base 100, blend 155 gives 10000 /
// 100 = 100.
int Reflect(int base, int blend) { return blend == 255 ? 255 : std::min(255, base * base / (255 - blend)); }
int Freeze(int base, int blend) { return blend == 0 ? 0 : std::max(0, 255 - (255 - base) * (255 - base) / blend); }
// Example: base 64 (below 128), blend 200 gives (200·64) >> 7 = 100.
int Overlay(int base, int blend) { return base < 128 ? (blend * base) >> 7 : 255 - (((255 - base) * (255 - blend)) >> 7); }

// Works on 0..1 fractions and truncates toward zero on the way back to 0..255.
int SoftLight(int s, int d) {
    const double sf = s / 255.0, df = d / 255.0;
    const double value = sf < 0.5 ? df * df * (1 - 2 * sf) + 2 * df * sf : std::sqrt(df) * (2 * sf - 1) + 2 * df * (1 - sf);
    return static_cast<int>(value * 255);
}

// One channel of the per-channel operations (1 to 30); -1 for the others.
int CombineChannel(int s, int d, uint8_t operation) {
    switch (operation) {
        case 0: return s;
        case 1: return IEClampByte(d + s);
        case 2: return std::abs(d - s);
        // A zero layer channel divides by 1 and so returns d.
        case 3: return IEClampByte(d / std::clamp(s, 1, 255));
        case 4: return (d * s) >> 8;
        case 5: return d | s;
        case 6: return d & s;
        case 7: return d ^ s;
        case 8: return std::max(d, s);
        case 9: return std::min(d, s);
        case 10: return (d + s) >> 1;
        case 11: return 255 - (((255 - d) * (255 - s)) >> 8);
        case 12: return 255 - std::abs(255 - s - d);
        // Example: s = d = 200 gives 400 − 312 = 88; the mask keeps the low byte.
        case 13: return (s + d - ((s * d) >> 7)) & 255;
        case 14: return Overlay(d, s);
        case 15: return Overlay(s, d);
        case 16: return SoftLight(s, d);
        case 17: {
            const int m = (d * s) >> 8;
            const int c = 255 - (((255 - d) * (255 - s)) >> 8) - m;
            return m + ((d * c) >> 8);
        }
        case 18: return Dodge(d, s);
        case 19: return Burn(d, s);
        case 20: return Dodge(s, d);
        case 21: return Burn(s, d);
        // Whether s + d is below 256 picks the half dodge or the half burn.
        case 22: return s + d < 256 ? HalfDodge(d, s) : HalfBurn(s, d);
        case 23: return s + d < 256 ? HalfDodge(s, d) : HalfBurn(d, s);
        case 24: return Reflect(d, s);
        case 25: return Reflect(s, d);
        case 26: return Freeze(d, s);
        case 27: return Freeze(s, d);
        case 28: return IEClampByte(d + s - 256);
        // The channels are 0..255, so both indexes stay within a 256-entry table.
        case 29: return std::min(255, IECosineTable()[s] + IECosineTable()[d]);
        case 30: return IEClampByte(d + 2 * s - 256);
        default: return -1;
    }
}

// D := the colour of hue, saturation and lightness taken from s (true) or d (false).
void CombineHsl(TBGRPixel s, TBGRPixel& d, bool hueOfS, bool saturationOfS, bool lightnessOfS) {
    // Both pixels go through HSL; d becomes the mix of the three components chosen by the flags.
    double hs, ss, ls, hd, sd, ld;
    IERGBToHSL(hs, ss, ls, s.Packed());
    IERGBToHSL(hd, sd, ld, d.Packed());
    d = IEHSLToRGB(hueOfS ? hs : hd, saturationOfS ? ss : sd, lightnessOfS ? ls : ld);
}

}  // namespace

// Operations 31 to 37 work on whole pixels and return at once. Any number above 37 falls through
// to the check below and leaves d as it is. Operations 0 to 30 are applied one channel at a time.
void IECombinePixel(TBGRPixel s, TBGRPixel& d, uint8_t operation) {
    switch (operation) {
        case 31: d.r = s.r; return;
        case 32: d.g = s.g; return;
        case 33: d.b = s.b; return;
        case 34: CombineHsl(s, d, true, false, false); return;
        case 35: CombineHsl(s, d, false, true, false); return;
        case 36: CombineHsl(s, d, true, true, false); return;
        case 37: CombineHsl(s, d, true, false, true); return;
        default: break;
    }
    if (operation > 30) return;
    // The channels are worked out in b, g, r order to match TBGRPixel's brace order.
    d = TBGRPixel{static_cast<uint8_t>(CombineChannel(s.b, d.b, operation)), static_cast<uint8_t>(CombineChannel(s.g, d.g, operation)),
                  static_cast<uint8_t>(CombineChannel(s.r, d.r, operation))};
}

}  // namespace vantrel
