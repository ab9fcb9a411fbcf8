/*
 * Converts a packed sRGB colour to a three-byte CIELab pixel and back. The forward path linearizes
 * each channel, maps it to XYZ scaled by the D65 white, applies the Lab curve, and stores L scaled
 * to 0..255. The reverse path scales L back to 0..100 and leaves the rest to LabToSRGB.
 */
#include "imaging/model/cielab.h"

#include <algorithm>
#include <cmath>

#include "coding/lab_to_srgb.h"

namespace vantrel {

namespace {

double Linearize(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double LabCurve(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }

// The low 8 bits of the truncated value, as a signed byte.
int8_t LowByte(double value) {
    // The clamp keeps the cast in range; e.g. 130.7 truncates to 130, whose low byte read as
    // signed is -126.
    const auto whole = static_cast<int64_t>(std::clamp(value, -1e9, 1e9));
    return static_cast<int8_t>(static_cast<uint8_t>(whole & 0xFF));
}

}  // namespace

TIECIELab IERGBToCIELab(uint32_t packedColor) {
    const TBGRPixel pixel = TBGRPixel::FromPacked(packedColor);
    const double r = Linearize(pixel.r / 255.0), g = Linearize(pixel.g / 255.0), b = Linearize(pixel.b / 255.0);
    const double x = (0.412453 * r + 0.35758 * g + 0.180423 * b) / 0.95047;
    const double y = 0.212671 * r + 0.71516 * g + 0.072169 * b;
    const double z = (0.019334 * r + 0.119193 * g + 0.950227 * b) / 1.088883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    const double lightness = y > 0.008856 ? 116 * fy - 16 : 903.3 * y;
    TIECIELab lab;
    // E.g. white has lightness 100, which is stored as 255.
    lab.L = static_cast<uint8_t>(std::clamp(std::round(lightness * 255 / 100), 0.0, 255.0));
    lab.a = LowByte(500 * (fx - fy));
    lab.b = LowByte(200 * (fy - fz));
    return lab;
}

TBGRPixel IECIELabToRGB(TIECIELab lab) {
    const TBgrTriple pixel = LabToSRGB(lab.L * 100.0 / 255.0, lab.a, lab.b);
    return TBGRPixel{pixel.Blue, pixel.Green, pixel.Red};
}

}  // namespace vantrel
