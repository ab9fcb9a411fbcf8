/*
 * Computes zoom values for click, wheel, fit and automatic zooming without a widget. Click steps
 * walk the fixed table below 100 % and move by 100 points above it.
 */
#include "imaging_view/zoom_steps.h"

#include <algorithm>
#include <array>

#include "imaging/model/saturated_int.h"

namespace vantrel {

namespace {
constexpr std::array<double, 8> kZoomSteps = {2, 5, 10, 25, 33, 50, 75, 100};
}

double IEZoomInStep(double zoom) {
    // From 100 on, each step adds 100: 150 gives 250.
    if (zoom >= 100) return zoom + 100;
    for (double step : kZoomSteps) {
        if (step > zoom) return step;
    }
    return 100;
}

double IEZoomOutStep(double zoom) {
    // Below 200, the table takes over: 150 gives 100, 100 gives 75, and 2 or less gives 2.
    if (zoom >= 200) return zoom - 100;
    for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
        if (*step < zoom) return *step;
    }
    return kZoomSteps.front();
}

double IEWheelZoom(double zoom, int direction, int variation, int value) {
    if (variation == 0) return zoom + direction * value;
    // Value 10 at zoom 250 adds 25 points; at zoom 4 it gives 0.4, raised to one point.
    if (variation == 1) return zoom + direction * std::max(SaturatedRound(value * zoom / 100), 1);
    return zoom;
}

double IEFitZoom(int bitmapWidth, int bitmapHeight, int areaWidth, int areaHeight) {
    if (bitmapWidth <= 0 || bitmapHeight <= 0) return 0;
    // The smaller axis ratio makes the whole picture fit: 800 × 600 into 400 × 400 gives 50
    // against 66.7, so 50.
    return std::min(areaWidth / (bitmapWidth / 100.0), areaHeight / (bitmapHeight / 100.0));
}

double IEAutoZoom(int bitmapWidth, int bitmapHeight, int availWidth, int availHeight, bool shrink, bool stretch,
                  double fitZoom) {
    if (bitmapWidth <= 0 || bitmapHeight <= 0 || availWidth <= 0 || availHeight <= 0) return 100;
    // The axis with the larger picture-to-area ratio decides. For 800 × 300 in 400 × 400, width
    // gives 2 against 0.75, and the picture is larger since 400 < 800.
    const bool widthDominates =
        static_cast<double>(bitmapWidth) / availWidth > static_cast<double>(bitmapHeight) / availHeight;
    const bool larger = widthDominates ? availWidth < bitmapWidth : availHeight < bitmapHeight;
    if (larger) return shrink ? fitZoom : 100;
    return stretch ? fitZoom : 100;
}

}  // namespace vantrel
