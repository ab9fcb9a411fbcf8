#include "imaging_view/transition_position.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

constexpr double kCurveBase = 2.718;
constexpr double kCurveSpan = 5.0;

// The curve's value for the fraction of time passed, as a share of the whole (before clamping).
double CurveShare(int stepCurve, double t) {
    switch (stepCurve) {
        case 0: return t;
        case 1: return std::exp(t * kCurveSpan - kCurveBase) / 10;
        default: return t <= 0 ? 0 : (std::log(t * 10) + kCurveBase) / kCurveSpan;
    }
}

}  // namespace

int32_t TransitionPosition(uint32_t elapsed, uint32_t duration, int stepCurve, int32_t previous) {
    if (stepCurve < 0 || stepCurve > 2) return previous;
    const double t = duration == 0 ? 1.0 : static_cast<double>(elapsed) / duration;
    const double position = std::clamp(CurveShare(stepCurve, t) * kTransitionEnd, 0.0, double{kTransitionEnd});
    return static_cast<int32_t>(position);
}

}  // namespace vantrel
