#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

class TIEBitmap;

// A 3 × 3 convolution filter: coefficients row by row from the top left, and a divisor (0
// counts as 1).
struct TIEFilter3x3 {
    std::array<int32_t, 9> Values{};
    int32_t Divisor = 0;
};

struct TIENamedFilter {
    TIEFilter3x3 Filter;
    std::string Name;
};
// The predefined filters: "None", "Blur", "Edges", "Emboss", "High Pass 1" .. "High Pass 3",
// "Low Pass 1", "Low Pass 2", then those added.
std::vector<TIENamedFilter>& IEPredefinedFilters();
int IEAddPredefinedFilter(const TIEFilter3x3& filter, const std::string& name);

// Filters the rectangle x1..x2-1, y1..y2-1 of an ie8g picture in place: |sum| div divisor,
// limited to 0..255, edge pixels repeated. Other formats are left alone.
void IEApplyFilter3x3(TIEBitmap& bitmap, const TIEFilter3x3& filter, int x1, int y1, int x2, int y2);
// Blurs the inclusive rectangle x1..x2, y1..y2 of an ie8g picture in place by a Gaussian of
// sigma (nothing for sigma <= 0).
void IEGaussianBlurGray(TIEBitmap& bitmap, int x1, int y1, int x2, int y2, double sigma);
// Draws a soft black shadow under the object in left..right, top..bottom (inclusive) of the
// picture, from its alpha channel blurred (radius 0: the "Blur" filter, else a Gaussian of
// sigma radius) and shifted by the offsets; answers the margin the shadow may reach. A
// rectangle of no extent (right before left or bottom above top) changes nothing.
int IESoftShadow(TIEBitmap& bitmap, int offsetX, int offsetY, double radius, int left, int top, int right, int bottom);
// How far round the object IESoftShadow's shadow may reach.
int IESoftShadowMargin(int offsetX, int offsetY, double radius);
// Reshapes each channel of target (ie24RGB or ieRGB48) to the histogram of reference (ie24RGB).
void IEMatchHistogram(TIEBitmap& reference, TIEBitmap& target);
// One channel (0 blue, 1 green, 2 red) to the reference counts of refTotal pixels.
void IEMatchHistogramChannel(TIEBitmap& target, int channel, const std::array<int64_t, 256>& refCounts, int64_t refTotal);

}  // namespace vantrel
