/*
 * Paints the shadow bands beside a displayed picture through the abstract TIEShadowSurface. The
 * canvas overloads wrap a TCanvas in CanvasSurface and then call the surface versions. Style 1
 * fills a rectangle, style 2 draws one axis line per step in a colour faded by Faded, and style 3
 * writes single pixels from GreyGradient. The vertical shadow swaps the roles of width and height
 * and transposes the put callback, so both directions share the same formulas.
 */
#include "imaging/model/ie_shadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/canvas.h"

namespace vantrel {

namespace {

// The colour scaled by the fade of step h.
PlatformColor Faded(PlatformColor color, double h) {
    // The fade factor falls with h: h = 0 gives about 0.905 and h = 3 about 0.20; each channel is
    // scaled and truncated.
    const double f = std::exp(-0.1 - h * h / 6);
    auto channel = [f](uint8_t value) { return static_cast<uint8_t>(std::trunc(value * f)); };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

// exp(value) / e × 255, truncated.
int GreyRamp(double value) { return static_cast<int>(std::trunc(std::exp(value) / std::numbers::e * 255)); }

class CanvasSurface : public TIEShadowSurface {
public:
    // The pen style is set once here, for every shape drawn through this surface.
    explicit CanvasSurface(TCanvas& canvas) : canvas_(canvas) { canvas_.Pen.Style = TPenStyle::psSolid; }
    void FillRect(const TRect& rect) override { canvas_.FillRect(rect); }
    void AxisLine(int x1, int y1, int x2, int y2, PlatformColor color) override {
        // Each coordinate steps by the sign of its difference, and the end point is never drawn;
        // equal ends draw nothing.
        const int dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0), dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
        for (int x = x1, y = y1; x != x2 || y != y2; x += dx, y += dy) canvas_.SetPixel(x, y, color);
    }
    void SetPixel(int x, int y, PlatformColor color) override { canvas_.SetPixel(x, y, color); }

private:
    TCanvas& canvas_;
};

// The gradient of style 3: depth × (length + 1) grey levels, put(i, j) for column i of the
// depth and row j of the length.
template <class Put>
void GreyGradient(int depth, int length, Put put) {
    // Callers pass a depth and a length of at least 1, so both divisions are by nonzero values.
    // Row j = 0 gives level 255, and higher rows darken down to the clamp at 0.
    for (int j = 0; j <= length; ++j) {
        const int row = std::clamp(GreyRamp(static_cast<double>(length - 3 * j) / length), 0, 255);
        // The first column moves right near the end of the length, which cuts a diagonal corner;
        // for length 10 and depth 4, rows from 7 on start at column j − 7.
        const int first = std::max(0, j - (length - depth + 1));
        for (int i = first; i <= depth; ++i) {
            // Each pixel takes the brighter of the column ramp and the row level; the column ramp
            // runs from 93 at i = 0 to 255 at i = depth.
            const auto level = static_cast<uint8_t>(std::min(std::max(GreyRamp(static_cast<double>(i) / depth), row), 255));
            put(i, j, RGB(level, level, level));
        }
    }
}

}  // namespace

void IEDrawHorizontalShadow(TIEShadowSurface& surface, int x1, int y1, int x2, int y2, int style, PlatformColor color) {
    // w is the band's width and h its height; an empty or inverted band draws nothing.
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (w <= 0 || h <= 0) return;
    switch (style) {
        // The fill starts w pixels below the band's top.
        case 1: surface.FillRect(TRect{x1, y1 + w, x2, y2 + 1}); break;
        case 2:
            for (int i = 0; i < w; ++i) {
                // Column i runs down from y1 + w to y2 − w + i + 3, which is left out. The fade
                // step goes from 3 at the first column down to 3 / w at the last.
                surface.AxisLine(x1 + i, y1 + w, x1 + i, y2 - w + i + 3, Faded(color, (w - i) / (w / 3.0)));
            }
            break;
        case 3: GreyGradient(w, h, [&](int i, int j, PlatformColor grey) { surface.SetPixel(x1 + i, y1 + j, grey); }); break;
        default: break;
    }
}

void IEDrawVerticalShadow(TIEShadowSurface& surface, int x1, int y1, int x2, int y2, int style, PlatformColor color) {
    // The sides are swapped, so w is the band's height and h its width, and the formulas below
    // mirror the horizontal ones.
    const int w = y2 - y1 + 1, h = x2 - x1 + 1;
    if (w <= 0 || h <= 0) return;
    switch (style) {
        case 1: surface.FillRect(TRect{x1 + w, y1, x2 + 1, y2}); break;
        case 2:
            for (int i = 0; i < w; ++i) {
                // The fade step here is negative, but Faded squares it, so the fade matches the
                // horizontal shadow's.
                surface.AxisLine(x1 + w, y1 + i, x2 + i - w + 3, y1 + i, Faded(color, (i - w) / (w / 3.0)));
            }
            break;
        // Gradient column i becomes a row and gradient row j a column.
        case 3: GreyGradient(w, h, [&](int i, int j, PlatformColor grey) { surface.SetPixel(x1 + j, y1 + i, grey); }); break;
        default: break;
    }
}

void IEDrawHorizontalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color) {
    CanvasSurface surface(canvas);
    IEDrawHorizontalShadow(surface, x1, y1, x2, y2, style, color);
}

void IEDrawVerticalShadow(TCanvas& canvas, int x1, int y1, int x2, int y2, int style, PlatformColor color) {
    CanvasSurface surface(canvas);
    IEDrawVerticalShadow(surface, x1, y1, x2, y2, style, color);
}

}  // namespace vantrel
