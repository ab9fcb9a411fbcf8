/*
 * Each filter maps a distance from the sample centre to a weight and is zero past its reach.
 * KernelOfFilter pairs each filter with that reach, looks one up by filter number and throws on
 * numbers out of range.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "engine/ops/resample.h"
#include "platform/errors.h"

namespace vantrel {

double FilterTriangle(double t) {
    const double x = std::fabs(t);
    return x < 1 ? 1 - x : 0;
}

double FilterHermite(double t) {
    const double x = std::fabs(t);
    // The cubic 2x³ − 3x² + 1 gives weight 1 at the centre and 0 at distance 1; at x = 0.5 it
    // gives (1 − 3) × 0.25 + 1 = 0.5.
    return x < 1 ? (2 * x - 3) * x * x + 1 : 0;
}

double FilterBell(double t) {
    const double x = std::fabs(t);
    if (x < 0.5) return 0.75 - x * x;
    if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
    return 0;
}

double FilterBSpline(double t) {
    const double x = std::fabs(t);
    if (x < 1) return x * x * x / 2 - x * x + 2.0 / 3;
    if (x < 2) return (2 - x) * (2 - x) * (2 - x) / 6;
    return 0;
}

double Sinc(double t) {
    // At 0 the limit 1 is returned, since sin(a)/a would divide zero by zero.
    if (t == 0) return 1;
    const double a = std::numbers::pi * t;
    return std::sin(a) / a;
}

double FilterLanczos3(double t) {
    const double x = std::fabs(t);
    return x < 3 ? Sinc(x) * Sinc(x / 3) : 0;
}

double FilterMitchell(double t) {
    const double x = std::fabs(t);
    if (x < 1) return (7 * x * x * x - 12 * x * x + 16.0 / 3) / 6;
    if (x < 2) return (-7.0 / 3 * x * x * x + 12 * x * x - 20 * x + 32.0 / 3) / 6;
    return 0;
}

// The interval is half-open: 0.5 counts and −0.5 does not, so a point exactly between two samples
// falls to one of them.
double FilterBox(double t) { return t > -0.5 && t <= 0.5 ? 1 : 0; }

const ResampleKernel& KernelOfFilter(int32_t filter) {
    static constexpr ResampleKernel kKernels[] = {
        {FilterTriangle, 1.0}, {FilterHermite, 1.0},  {FilterBell, 1.5}, {FilterBSpline, 2.0},
        {FilterLanczos3, 3.0}, {FilterMitchell, 2.0}, {FilterBox, 1.0},
    };
    if (filter < kFilterTriangle || filter > kFilterNearest) {
        throw EInvalidArgument("Unknown resampling filter " + std::to_string(filter) + " (filters are 0 to 8)");
    }
    return kKernels[filter - kFilterTriangle];
}

}  // namespace vantrel
