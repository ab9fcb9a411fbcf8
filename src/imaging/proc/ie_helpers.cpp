// Numeric, colour and bit helpers of the imaging library's processing.
#include "imaging/proc/ie_helpers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "coding/bit_rows.h"
#include "imaging/model/hash1.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_pixel_reader.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

// Adjusts the truncated whole part upwards when a fraction is left over: 2.3 truncates to 2 and
// becomes 3, while -2.3 truncates to -2 and stays -2 because its remainder -0.3 is not positive.
int IECeil(double x) {
    const auto whole = static_cast<int>(IETruncToInt(x));
    return x - whole > 0 ? whole + 1 : whole;
}

// The mirror of IECeil: -2.3 truncates to -2 and its negative remainder -0.3 moves it down to -3,
// while 2.3 stays 2.
int IEFloor(double x) {
    const auto whole = static_cast<int>(IETruncToInt(x));
    return x - whole < 0 ? whole - 1 : whole;
}

int IEBGRToGray(uint32_t packedColor) {
    const TBGRPixel pixel = TBGRPixel::FromPacked(packedColor);
    return IEGray8(pixel.r, pixel.g, pixel.b);
}

void IECopySwapRB(uint8_t* dest, const uint8_t* source, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        dest[3 * i] = source[3 * i + 2];
        dest[3 * i + 1] = source[3 * i + 1];
        dest[3 * i + 2] = source[3 * i];
    }
}

void IECopyBits(uint8_t* dest, const uint8_t* source, int64_t destBitPos, int64_t sourceBitPos, int64_t bitCount,
                int64_t sourceBytes) {
    // For these inputs nothing is written at all, not even the cleared tail.
    if (bitCount < 1 || destBitPos < 0 || sourceBitPos < 0) return;
    // Counts the bits the source can still supply from sourceBitPos, never more than bitCount and
    // 0 when the position lies past the source. For example, sourceBytes 2, sourceBitPos 12 and
    // bitCount 10 give 16 - 12 = 4 copied bits.
    const int64_t present = std::clamp<int64_t>(sourceBytes * 8 - sourceBitPos, 0, bitCount);
    if (present > 0) CopyBits(dest, source, destBitPos, sourceBitPos, present);
    // Clears the rest of the run bit by bit (6 bits in that example), so a short source reads as
    // zeros and is never read past its end.
    for (int64_t bit = present; bit < bitCount; ++bit) SetBitInRow(dest, destBitPos + bit, false);
}

std::vector<TBgrTriple> IEPaletteTriples(std::span<const TBGRPixel> palette) {
    std::vector<TBgrTriple> entries;
    entries.reserve(palette.size());
    for (const TBGRPixel& entry : palette) entries.push_back(TBgrTriple{entry.b, entry.g, entry.r});
    return entries;
}

int IEFindClosestPaletteIndex(std::span<const TBGRPixel> palette, uint32_t packedColor) {
    return FindNearestColorIndex(IEPaletteTriples(palette), packedColor);
}

// Built once, on first use, as a function-local static. Bit 7 of a byte is its first pixel, so
// byte 0xA0 gives white for pixels 0 and 2 and black for the other six, each pixel written as
// three equal bytes.
const TIEBWExpansionTable& IEBWExpansionTable() {
    static const TIEBWExpansionTable table = [] {
        TIEBWExpansionTable built{};
        for (size_t value = 0; value < built.size(); ++value) {
            for (int pixel = 0; pixel < 8; ++pixel) {
                const uint8_t level = (value & (0x80u >> pixel)) != 0 ? 255 : 0;
                std::fill_n(built[value].begin() + 3 * pixel, 3, level);
            }
        }
        return built;
    }();
    return table;
}

void IEOrderCorners(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

void IEInvertBuffer(uint8_t* buffer, int64_t length) {
    for (int64_t i = 0; i < length; ++i) buffer[i] = static_cast<uint8_t>(~buffer[i]);
}

void IESwapRB(uint8_t* pixels, int64_t count) {
    for (int64_t i = 0; i < count; ++i) std::swap(pixels[3 * i], pixels[3 * i + 2]);
}

void IESwapRB48(uint8_t* pixels, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        std::swap(pixels[6 * i], pixels[6 * i + 4]);
        std::swap(pixels[6 * i + 1], pixels[6 * i + 5]);
    }
}

void IESwapRBPalette(std::span<TBGRPixel> palette) {
    for (TBGRPixel& entry : palette) std::swap(entry.r, entry.b);
}

void IERGBToHSL(double& h, double& s, double& l, uint32_t packedColor) {
    const TBGRPixel c = TBGRPixel::FromPacked(packedColor);
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    l = (high + low) / 2;
    // Equal extremes mean a grey, so hue and saturation are 0; this also keeps d below from being
    // 0.
    if (high == low) {
        h = s = 0;
        return;
    }
    const double d = high - low;
    // The divisor depends on which half of the lightness range l lies in. Pure red 255, 0, 0 gives
    // l = 0.5 and d = 1, so s = 1 / (2 - 1) = 1.
    s = l >= 0.5 ? d / (2 - high - low) : d / (high + low);
    // Hue is counted in sixths of the circle. When red is the maximum the hue is (g - b) / d, in
    // -1..1. The next branch covers blue (4 + ...) and the last covers green (2 + ...). Red wins a
    // tie with green.
    if (high == r) h = (g - b) / d;
    else if (high != g) h = 4 + (r - g) / d;
    else h = 2 + (b - r) / d;
    h /= 6;
    // A negative hue from the red branch wraps into 0..1; for example, -1/6 becomes 5/6.
    if (h < 0) h += 1;
}

namespace {

// Wraps by one unit only: -0.2 becomes 0.8 and 1.4 becomes 0.4, but 2.5 stays outside the range as
// 1.5.
double WrapUnit(double t) { return t < 0 ? t + 1 : t > 1 ? t - 1 : t; }

// The piecewise HSL channel: it rises from p to q over the first sixth, holds q up to one half,
// falls back to p by two thirds, then stays p.
double HueChannel(double p, double q, double t) {
    t = WrapUnit(t);
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Rounds to the nearest step of 0..255 and clamps values that fall outside.
uint8_t ChannelByte(double value) { return static_cast<uint8_t>(IEClampByte(static_cast<int>(std::nearbyint(value * 255)))); }

}  // namespace

TBGRPixel IEHSLToRGB(double h, double s, double l) {
    h = WrapUnit(h);
    s = std::clamp(s, 0.0, 1.0);
    l = std::clamp(l, 0.0, 1.0);
    // Without saturation all three channels equal the lightness; for example, l = 0.5 gives 128.
    if (s == 0) return TBGRPixel{ChannelByte(l), ChannelByte(l), ChannelByte(l)};
    const double q = l > 0.5 ? l + s - l * s : l * (1 + s);
    const double p = 2 * l - q;
    // TBGRPixel lists blue first, so blue takes the hue a third below h and red the hue a third
    // above it.
    return TBGRPixel{ChannelByte(HueChannel(p, q, h - 1.0 / 3)), ChannelByte(HueChannel(p, q, h)),
                     ChannelByte(HueChannel(p, q, h + 1.0 / 3))};
}

std::unique_ptr<TIEBitmap> IEConvertToTwoColorBitmap(TIEBitmap& bitmap, TBGRPixel& color0, TBGRPixel& color1) {
    THash1 colours(13);
    auto bilevel = std::make_unique<TIEBitmap>(bitmap.GetWidth(), bitmap.GetHeight(), ie1g);
    TIEPixelReader reader(bitmap);
    // Scanning stops before the next row once a third colour has turned up, because the result is
    // then nullptr.
    for (int y = 0; y < bitmap.GetHeight() && colours.Count() <= 2; ++y) {
        reader.SetRow(bitmap.GetScanLine(y));
        uint8_t* row = bilevel->GetScanLine(y);
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const TBGRPixel pixel = reader.RGB(x);
            // The first new colour becomes color0 and later ones color1, so a third colour
            // overwrites color1. Both outputs are written even when nullptr is returned.
            if (colours.Insert(pixel.Packed())) (colours.Count() == 1 ? color0 : color1) = pixel;
            IESetBit(row, x, !(pixel == color0));
        }
    }
    bilevel->UnmapAllRows();
    if (colours.Count() != 2) return nullptr;
    // Weights red, green and blue at 21, 71 and 8 per cent, then rounds.
    const auto grey = [](TBGRPixel c) { return static_cast<uint8_t>(std::nearbyint((c.r * 21 + c.g * 71 + c.b * 8) / 100.0)); };
    // Inverting every row byte and swapping the colours makes color0 the darker colour, stored as
    // clear bits. Equal greys keep the order in which the colours were found.
    if (grey(color1) < grey(color0)) {
        for (int y = 0; y < bilevel->GetHeight(); ++y) IEInvertBuffer(bilevel->GetScanLine(y), bilevel->GetRowLen());
        bilevel->UnmapAllRows();
        std::swap(color0, color1);
    }
    return bilevel;
}

}  // namespace vantrel
