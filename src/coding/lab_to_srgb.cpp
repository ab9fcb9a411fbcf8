/*
 * Converts CIELab to 8-bit sRGB: Lab to XYZ scaled by the white point, a linear matrix to RGB,
 * then the sRGB gamma curve per channel.
 */
#include "coding/lab_to_srgb.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace {

double InverseLabCurve(double t) {
    const double cube = t * t * t;
    return cube > 0.008856 ? cube : (t - 0.13793103448) / 7.787;
}

uint8_t GammaByte(double c) {
    const double value = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::clamp(std::round(value * 255), 0.0, 255.0));
}

}  // namespace

TBgrTriple LabToSRGB(double lightness, double a, double b) {
    const double fy = (lightness + 16) / 116;
    const double fx = a / 500 + fy;
    const double fz = fy - b / 200;
    // At lightness 100 with a and b zero, fy is 1, so y is 1 and each linear channel comes to
    // about 1, giving 255.
    const double x = InverseLabCurve(fx) * 0.95047, y = InverseLabCurve(fy), z = InverseLabCurve(fz) * 1.08883;
    const double red = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    const double green = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    const double blue = 0.0557 * x - 0.204 * y + 1.057 * z;
    // TBgrTriple takes blue first.
    return TBgrTriple{GammaByte(blue), GammaByte(green), GammaByte(red)};
}

}  // namespace vantrel
