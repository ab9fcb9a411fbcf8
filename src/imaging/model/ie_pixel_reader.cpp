// Pixel values of every format for the format conversions.
#include "imaging/model/ie_pixel_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/model/cielab.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_color_helpers.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

namespace {

// Puts the same level in all three channels.
TBGRPixel GreyPixel(uint8_t level) { return TBGRPixel{level, level, level}; }

}  // namespace

// The channels are scaled to 16 bits (× 257) and weighted 212, 713 and 75 per thousand. White
// gives 65535 × 1000 / 1000 = 65535, and the largest sum still fits in 32 bits.
uint16_t IEGrey16Of8(TBGRPixel c) {
    return static_cast<uint16_t>((uint32_t{c.r} * 257 * 212 + uint32_t{c.g} * 257 * 713 + uint32_t{c.b} * 257 * 75) / 1000);
}

// The same weights as IEGrey16Of8, applied to channels that are already 16-bit.
uint16_t IEGrey16Of16(TRGB48 c) {
    return static_cast<uint16_t>((uint32_t{c.r} * 212 + uint32_t{c.g} * 713 + uint32_t{c.b} * 75) / 1000);
}

// White gives 255 × 1.0 / 255 = 1.0.
double IEGreyFloatOf8(TBGRPixel c) { return (c.r * 0.2126 + c.g * 0.7152 + c.b * 0.0722) / 255.0; }

// The clamp keeps the cast to int64_t defined for huge products. Callers then narrow the result,
// which keeps its low bits; for example, Trunc(1.5 × 255) = 382 becomes 126 as a byte.
int64_t IETruncToInt(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18));
}

// palette_ points at the reader's own copy, so reads go through palette_ with either constructor.
TIEPixelReader::TIEPixelReader(TIEBitmap& bitmap) : format_(bitmap.GetPixelFormat()) {
    ownPalette_.resize(static_cast<size_t>(bitmap.GetPaletteLength()));
    for (size_t i = 0; i < ownPalette_.size(); ++i) bitmap.GetPaletteEntry(static_cast<int>(i), ownPalette_[i]);
    palette_ = ownPalette_;
}

template <class T>
T TIEPixelReader::Load(int x) const {
    T value;
    // memcpy reads from a row of any alignment. The offset is computed in 64 bits, and SetRow must
    // have been called before any read.
    std::memcpy(&value, row_ + int64_t{x} * sizeof(T), sizeof value);
    return value;
}

TBGRPixel TIEPixelReader::RGB(int x) const {
    switch (format_) {
        case ieNull: break;
        case ie1g: return IEGetBit(row_, x) ? GreyPixel(255) : GreyPixel(0);
        // An index past the palette's end gives a default TBGRPixel instead of reading outside it.
        case ie8p: return row_[x] < palette_.size() ? palette_[row_[x]] : TBGRPixel{};
        case ie8g: return GreyPixel(row_[x]);
        case ie16g: return GreyPixel(static_cast<uint8_t>(Load<uint16_t>(x) >> 8));
        case ie24RGB: return Load<TBGRPixel>(x);
        // For example, 0.5 × 255 = 127.5 is truncated to 127.
        case ie32f: return GreyPixel(static_cast<uint8_t>(IETruncToInt(Load<float>(x) * 255.0)));
        case ieCMYK: return IECMYKToBGR(Load<uint32_t>(x));
        case ieRGB48: {
            const TRGB48 p = Load<TRGB48>(x);
            // Each channel keeps its high byte, written in blue, green, red order.
            return TBGRPixel{static_cast<uint8_t>(p.b >> 8), static_cast<uint8_t>(p.g >> 8), static_cast<uint8_t>(p.r >> 8)};
        }
        case ieCIELab: return IECIELabToRGB(Load<TIECIELab>(x));
    }
    // Reached by ieNull.
    return TBGRPixel{};
}

uint8_t TIEPixelReader::Grey8(int x) const {
    switch (format_) {
        case ie1g:
        case ie8g:
        case ie16g:
        case ie32f: return RGB(x).r;  // grey formats: every channel is the grey
        default: {
            const TBGRPixel c = RGB(x);
            return static_cast<uint8_t>(IEGray8(c.r, c.g, c.b));
        }
    }
}

uint16_t TIEPixelReader::Grey16(int x) const {
    switch (format_) {
        case ie1g: return IEGetBit(row_, x) ? 65535 : 0;
        // Multiplying by 257 maps 0..255 onto 0..65535; 128 becomes 32896.
        case ie8g: return static_cast<uint16_t>(row_[x] * 257);
        case ie16g: return Load<uint16_t>(x);
        case ie32f: return static_cast<uint16_t>(IETruncToInt(Load<float>(x) * 65535.0));
        // Uses the full 16-bit channels rather than the 8-bit colour.
        case ieRGB48: return IEGrey16Of16(Load<TRGB48>(x));
        default: return IEGrey16Of8(RGB(x));
    }
}

double TIEPixelReader::GreyF(int x) const {
    switch (format_) {
        case ie1g: return IEGetBit(row_, x) ? 1.0 : 0.0;
        case ie8g: return row_[x] / 255.0;
        case ie16g: return Load<uint16_t>(x) / 65535.0;
        // Returned unscaled, so a value outside 0..1 passes through.
        case ie32f: return Load<float>(x);
        case ieRGB48: {
            const TRGB48 p = Load<TRGB48>(x);
            // Each channel is brought to the 8-bit scale by dividing by 256 without truncating,
            // then weighted as in IEGreyFloatOf8.
            return (p.r * 0.2126 / 256 + p.g * 0.7152 / 256 + p.b * 0.0722 / 256) / 255.0;
        }
        default: return IEGreyFloatOf8(RGB(x));
    }
}

TRGB48 TIEPixelReader::RGB48(int x) const {
    switch (format_) {
        case ie16g: {
            const uint16_t v = Load<uint16_t>(x);
            return TRGB48{v, v, v};
        }
        case ie32f: {
            const auto v = static_cast<uint16_t>(IETruncToInt(Load<float>(x) * 65535.0));
            return TRGB48{v, v, v};
        }
        case ieRGB48: return Load<TRGB48>(x);
        default: {
            const TBGRPixel c = RGB(x);
            // Formats with 8-bit channels are widened by × 257.
            return TRGB48{static_cast<uint16_t>(c.r * 257), static_cast<uint16_t>(c.g * 257), static_cast<uint16_t>(c.b * 257)};
        }
    }
}

int TIEPixelReader::DitherLevel(int x) const {
    switch (format_) {
        // The top 6 bits of the 16-bit grey give 0..63.
        case ie16g: return Load<uint16_t>(x) >> 10;
        // Clamped to 0..255 before the division, so the level stays within 0..63.
        case ie32f: return static_cast<int>(std::clamp<int64_t>(IETruncToInt(Load<float>(x) * 255.0), 0, 255) / 4);
        // 255 / 4 gives 63, the top of the matrix range.
        default: return Grey8(x) / 4;
    }
}

}  // namespace vantrel
