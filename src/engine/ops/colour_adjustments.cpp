/*
 * Implements the pixel-value adjustments. Most of them build one 256-entry table from a curve and
 * hand it to ApplyChannelTables, so they work at any depth that function handles. Saturation,
 * greyscale, threshold and colour replacement walk 24-bit pixels with ForEachPixel24 and GreyOf.
 * TableOf clamps each curve value to 0..255, so a curve may overshoot.
 */
#include "engine/ops/colour_adjustments.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/color_math.h"
#include "engine/ops/pixels24.h"

namespace vantrel {
namespace {

template <class Curve>
ChannelTable TableOf(Curve&& curve) {
    ChannelTable table;
    for (int i = 0; i < 256; ++i) table[i] = Clamp8(curve(int64_t{i}));
    return table;
}

void ApplyOneTable(TQxDIB& dib, const ChannelTable& table) { ApplyChannelTables(dib, table, table, table); }

ChannelTable OffsetTable(int64_t offset) {
    return TableOf([offset](int64_t i) { return i + offset; });
}

}  // namespace

void AdjustRGB(TQxDIB& dib, int32_t red, int32_t green, int32_t blue) {
    ApplyChannelTables(dib, OffsetTable(red), OffsetTable(green), OffsetTable(blue));
}

void AdjustContrast(TQxDIB& dib, int32_t amount) {
    ApplyOneTable(dib, TableOf([amount](int64_t i) {
                      // With amount 128, i 200 gives a change of 72 x 128 / 256 = 36 and maps to
                      // 236, while i 100 gives 14 and maps to 86.
                      const int64_t change = std::llabs(128 - i) * amount / 256;
                      return i <= 126 ? i - change : i + change;
                  }));
}

void AdjustSaturation(TQxDIB& dib, int32_t amount) {
    // At amount -255 or below, factor is 0, every weight is 0 and each channel becomes grey. At
    // amount 0, the distance from grey is scaled by 255/256.
    const int64_t factor = std::max<int64_t>(int64_t{amount} + 255, 0);
    int64_t weight[256];
    for (int i = 0; i < 256; ++i) weight[i] = (i * factor) >> 8;
    ForEachPixel24(dib, [&weight](TRGBTriple& p) {
        const int grey = GreyOf(p);
        for (uint8_t* c : {&p.rgbtBlue, &p.rgbtGreen, &p.rgbtRed}) *c = Clamp8(grey + weight[*c] - weight[grey]);
    });
}

void AdjustBrightness(TQxDIB& dib, int32_t amount) {
    ApplyOneTable(dib, TableOf([amount](int64_t i) {
                      // With amount 128, i 55 becomes 55 + (200 x 128 >> 8) = 155. With amount
                      // -128, i 200 becomes 200 - 100 = 100.
                      return amount > 0 ? i + (((255 - i) * amount) >> 8) : i - ((i * std::llabs(amount)) >> 8);
                  }));
}

void BuildGammaTable(ChannelTable& table, double gamma) {
    // The negated comparison also rejects NaN. Entry 0 is set apart below because log(0) is minus
    // infinity.
    if (!(gamma > 0)) return;
    table[0] = 0;
    for (int i = 1; i < 256; ++i) {
        const double value = 255 * std::exp(std::log(i / 255.0) / gamma);
        table[i] = static_cast<uint8_t>(std::nearbyint(std::clamp(value, 0.0, 255.0)));
    }
}

void ApplyGamma(TQxDIB& dib, double gamma) {
    if (!(gamma > 0)) return;
    ChannelTable table;
    BuildGammaTable(table, gamma);
    ApplyOneTable(dib, table);
}

void AdjustColorTemperature(TQxDIB& dib, int32_t amount) {
    // Offsets beyond 255 change nothing more; limiting them keeps the arithmetic in range.
    const int32_t t = static_cast<int32_t>(std::clamp(std::nearbyint(amount * 128.0 / 100), -255.0, 255.0));
    // Amount 50 gives t = 64, so red rises by 64 and blue falls by 64. Amount 300 is held at 255.
    AdjustRGB(dib, t, 0, -t);
}

void MakeGrayscale(TQxDIB& dib) {
    ForEachPixel24(dib, [](TRGBTriple& p) {
        const auto grey = static_cast<uint8_t>(GreyOf(p));
        p = TRGBTriple{grey, grey, grey};
    });
}

void ThresholdImage(TQxDIB& dib, int32_t level) {
    ForEachPixel24(dib, [level](TRGBTriple& p) {
        // At level 0, grey 128 becomes white and grey 127 black. At level 100, grey must be above
        // 227 to become white.
        const uint8_t value = int64_t{GreyOf(p)} - level > 127 ? 255 : 0;
        p = TRGBTriple{value, value, value};
    });
}

void InvertImage(TQxDIB& dib) {
    ApplyOneTable(dib, TableOf([](int64_t i) { return 255 - i; }));
}

void ReplaceColor(TQxDIB& dib, PlatformColor oldColor, PlatformColor newColor, int32_t tolerancePercent) {
    const double x = tolerancePercent / 100.0;
    // Bounds beyond 0..255 select the same pixels as bounds at -1 and 256.
    const auto low = [x](int c) { return std::clamp(c - std::nearbyint(c * x), -1.0, 256.0); };
    // With a tolerance of 10 and a channel of 200, low is 200 - 20 = 180 and high is 200 +
    // nearbyint(5.5) = 206.
    const auto high = [x](int c) { return std::clamp(c + std::nearbyint((255 - c) * x), -1.0, 256.0); };
    const auto within = [&](uint8_t value, int c) { return value >= low(c) && value <= high(c); };
    TRGBTriple replacement;
    ColorToBGR(newColor, replacement);
    const int red = GetRValue(oldColor), green = GetGValue(oldColor), blue = GetBValue(oldColor);
    ForEachPixel24(dib, [&](TRGBTriple& p) {
        if (within(p.rgbtBlue, blue) && within(p.rgbtGreen, green) && within(p.rgbtRed, red)) p = replacement;
    });
}

}  // namespace vantrel
