/*
 * Turns a developed LibRaw image into an 8- or 16-bit bitmap with a global tone curve. The entry
 * point checks the picture size first. It then stores each pixel's luminance in its fourth sample
 * while building a histogram, picks a white point that lets the brightest 1 % (or 0.5 %) clip, and
 * builds a factor for each luminance. DevelopRows multiplies every pixel's samples by the factor
 * of its luminance, so the histogram pass must come before it.
 */
#include "imaging/io/formats/raw_development.h"

#include <algorithm>
#include <cmath>

#include "imaging/model/ie_bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

// One factor per possible 16-bit luminance, so the fourth sample can index the table directly.
constexpr int kToneTableSize = 65536;
// 255 x sqrt(3): a pixel at the white point with equal channels maps to 255.
constexpr double kToneScale = 442.0;

template <typename Sample>
void DevelopRows(const TIERawImage& image, const std::vector<double>& table, const TIERawTone& tone, int trim,
                 double maxValue, TIEBitmap& bitmap) {
    int outRow = 0;
    for (int y = trim; y < image.Height - trim; ++y) {
        auto* out = reinterpret_cast<Sample*>(bitmap.GetScanLine(outRow));
        const uint16_t (*pixel)[4] = image.Pixels + static_cast<size_t>(y) * static_cast<size_t>(image.Width);
        for (int x = trim; x < image.Width - trim; ++x) {
            // The fourth sample holds the luminance IERawLuminanceHistogram stored, so that pass
            // must have run first.
            const double factor = table[pixel[x][3]];
            std::array<Sample, 3> rgb;
            // The sample is truncated and capped, so anything brighter than the white point
            // saturates: in 8 bits, 300.7 becomes 255.
            for (size_t c = 0; c < 3; ++c)
                rgb[c] = static_cast<Sample>(std::min(std::trunc(pixel[x][c] * factor), maxValue));
            // ie24RGB holds blue, green, red; ieRGB48 red, green, blue.
            if constexpr (sizeof(Sample) == 1) std::swap(rgb[0], rgb[2]);
            // Each pixel is written XMag times side by side: with XMag 2, pixels A B become A A B
            // B.
            for (int m = 0; m < tone.XMag; ++m, out += 3) std::copy(rgb.begin(), rgb.end(), out);
        }
        const auto rowBytes = static_cast<size_t>(bitmap.GetRowLen());
        // The finished row is copied into the next YMag - 1 scanlines rather than computed again.
        for (int m = 1; m < tone.YMag; ++m)
            std::copy_n(bitmap.GetScanLine(outRow), rowBytes, bitmap.GetScanLine(outRow + m));
        outRow += tone.YMag;
    }
}

}  // namespace

TIERawHistogram IERawLuminanceHistogram(TIERawImage& image) {
    TIERawHistogram histogram{};
    const size_t count = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height);
    for (size_t i = 0; i < count; ++i) {
        uint16_t* pixel = image.Pixels[i];
        // Luminance: half the length of the (R, G, B) vector, which keeps it within 16 bits.
        const double r = pixel[0], g = pixel[1], b = pixel[2];
        // The largest possible value is sqrt(3) x 65535 / 2, about 56755. The cast therefore fits,
        // and the bin luminance >> 3 stays at or below 7094, inside the 8192 bins.
        const auto luminance = static_cast<uint16_t>(std::sqrt(r * r + g * g + b * b) / 2);
        pixel[3] = luminance;
        histogram[luminance >> 3]++;
    }
    return histogram;
}

int IERawWhitePoint(const TIERawHistogram& histogram, int64_t pixelCount, bool halfPercentClip) {
    // Example: 1,000,000 pixels with a 1 % clip allow 10,000, so the top bins are summed until
    // they hold more than that.
    const auto clipped = static_cast<int64_t>(static_cast<double>(pixelCount) * (halfPercentClip ? 0.005 : 0.01));
    int64_t total = 0;
    int bin = kRawHistogramBins - 1;
    for (; bin > 0; --bin) {
        total += histogram[static_cast<size_t>(bin)];
        if (total > clipped) break;
    }
    // A bin covers luminances 8 x bin to 8 x bin + 7, so 16 x bin is twice its lowest luminance,
    // matching the 2 L the tone table divides by. If the sum never passes the share, the loop
    // stops at bin 0, and 1 is returned to avoid dividing by zero.
    return std::max(bin * 16, 1);
}

std::vector<double> IERawToneTable(int white, const TIERawTone& tone) {
    // table[0] stays 0, because pow(0, gamma - 1) is infinite for a gamma below 1, such as the
    // default 0.6.
    std::vector<double> table(kToneTableSize);
    // Worked example at brightness 1: a grey pixel with samples v at the white point has 2 L =
    // sqrt(3) v = white, so its factor is 442 / white. Its output is 442 / sqrt(3) = 255.2,
    // truncated to 255.
    const double mul = tone.Brightness * kToneScale / white;
    const double range = tone.SixteenBit ? 65535.0 / 255.0 : 1.0;
    for (int i = 1; i < kToneTableSize; ++i) table[static_cast<size_t>(i)] = std::pow(2.0 * i / white, tone.Gamma - 1.0) * mul * range;
    return table;
}

void IERawPictureSize(const TIERawImage& image, const TIERawTone& tone, int64_t& width, int64_t& height) {
    const int trim = image.Mosaic ? 1 : 0;
    width = std::max<int64_t>(image.Width - 2 * trim, 0) * tone.XMag;
    height = std::max<int64_t>(image.Height - 2 * trim, 0) * tone.YMag;
}

bool IEDevelopRawImage(TIERawImage& image, const TIERawTone& tone, TIEBitmap& bitmap) {
    int64_t width = 0, height = 0;
    IERawPictureSize(image, tone, width, height);
    // The size is checked before the histogram pass writes into the image, so a refusal leaves
    // both the image and the bitmap as they were.
    if (!PictureBytes(width, height, tone.SixteenBit ? 48 : 24)) return false;
    const TIERawHistogram histogram = IERawLuminanceHistogram(image);
    // The white point is taken over every pixel, the trimmed border included.
    const int64_t pixels = int64_t{image.Width} * image.Height;
    const std::vector<double> table = IERawToneTable(IERawWhitePoint(histogram, pixels, tone.HalfPercentClip), tone);
    const int trim = image.Mosaic ? 1 : 0;
    bitmap.Allocate(static_cast<int>(width), static_cast<int>(height), tone.SixteenBit ? ieRGB48 : ie24RGB);
    if (tone.SixteenBit) DevelopRows<uint16_t>(image, table, tone, trim, 65535.0, bitmap);
    else DevelopRows<uint8_t>(image, table, tone, trim, 255.0, bitmap);
    return true;
}

}  // namespace vantrel
