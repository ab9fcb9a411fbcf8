#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/io/formats/raw_decoder.h"

namespace vantrel {

class TIEBitmap;

// Bins of the luminance histogram: luminance >> 3.
constexpr int kRawHistogramBins = 8192;
using TIERawHistogram = std::array<int64_t, kRawHistogramBins>;

struct TIERawTone {
    float Gamma = 0.6f;
    float Brightness = 1.0f;
    // The brightest 0.5 % of the pixels clip rather than 1 % (Fuji sensors).
    bool HalfPercentClip = false;
    // ieRGB48 output instead of ie24RGB.
    bool SixteenBit = false;
    int XMag = 1;
    int YMag = 1;
};

// Stores the luminance of every pixel in its fourth sample and answers their histogram.
TIERawHistogram IERawLuminanceHistogram(TIERawImage& image);
// The white point: 16 x the highest bin at which the pixels counted from the top exceed the
// clip share of pixelCount; never 0.
int IERawWhitePoint(const TIERawHistogram& histogram, int64_t pixelCount, bool halfPercentClip);
// Factor of every sample by its pixel's luminance: (2 L / white)^(gamma - 1) x brightness x 442
// / white, in 8-bit units or scaled to 16 bits.
std::vector<double> IERawToneTable(int white, const TIERawTone& tone);
// The size of the developed picture: the image without a one-pixel border when a mosaic was
// demosaiced, magnified.
void IERawPictureSize(const TIERawImage& image, const TIERawTone& tone, int64_t& width, int64_t& height);
// Develops the image into bitmap (allocated here, at IERawPictureSize). False, bitmap untouched,
// when that size is beyond the picture limits.
bool IEDevelopRawImage(TIERawImage& image, const TIERawTone& tone, TIEBitmap& bitmap);

}  // namespace vantrel
