#include "imaging/model/ie_shadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/canvas.h"

namespace vantrel {

namespace {

// The colour scaled by the fade of step h.
PlatformColor Faded(PlatformColor color, double h) {
    const double f = std::exp(-0.1 - h * h / 6);
    auto channel = [f](uint8_t value) { return static_cast<uint8_t>(std::trunc(value * f)); };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

// exp(value) / e × 255, truncated.
int GreyRamp(double value) { return static_cast<int>(std::trunc(std::exp(value) / std::numbers::e * 255)); }

// A line from `from` towards `to` (exclusive) along one axis.
void AxisLine(TCanvas& canvas, int fixed, int from, int to, bool vertical, PlatformColor color) {
    const int step = to >= from ? 1 : -1;
    for (int v = from; v != to; v += step) {
        if (vertical) canvas.SetPixel(fixed, v, color);
        else canvas.SetPixel(v, fixed, color);
    }
}

// The gradient of style 3: depth × (length + 1) grey levels, put(i, j) for column i of the
// depth and row j of the length.
template <class Put>
void GreyGradient(int depth, int length, Put put) {
    for (int j = 0; j <= length; ++j) {
        const int row = std::clamp(GreyRamp(static_cast<double>(length - 3 * j) / length), 0, 255);
        const int first = std::max(0, j - (length - depth + 1));
        for (int i = first; i <= depth; ++i) {
            const auto level = static_cast<uint8_t>(std::min(std::max(GreyRamp(static_cast<double>(i) / depth), row), 255));
            put(i, j, RGB(level, level, level));
        }
    }
}

}  // namespace

void IEDrawHorizontalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color) {
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (w <= 0 || h <= 0) return;
    canvas.Pen.Style = TPenStyle::psSolid;
    switch (style) {
        case 1: canvas.FillRect(TRect{x1, y1 + w, x2, y2 + 1}); break;
        case 2:
            for (int i = 0; i < w; ++i) {
                AxisLine(canvas, x1 + i, y1 + w, y2 - w + i + 3, true, Faded(color, (w - i) / (w / 3.0)));
            }
            break;
        case 3: GreyGradient(w, h, [&](int i, int j, PlatformColor grey) { canvas.SetPixel(x1 + i, y1 + j, grey); }); break;
        default: break;
    }
}

void IEDrawVerticalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color) {
    const int w = y2 - y1 + 1, h = x2 - x1 + 1;
    if (w <= 0 || h <= 0) return;
    canvas.Pen.Style = TPenStyle::psSolid;
    switch (style) {
        case 1: canvas.FillRect(TRect{x1 + w, y1, x2 + 1, y2}); break;
        case 2:
            for (int i = 0; i < w; ++i) {
                AxisLine(canvas, y1 + i, x1 + w, x2 + i - w + 3, false, Faded(color, (i - w) / (w / 3.0)));
            }
            break;
        case 3: GreyGradient(w, h, [&](int i, int j, PlatformColor grey) { canvas.SetPixel(x1 + j, y1 + i, grey); }); break;
        default: break;
    }
}

}  // namespace vantrel
