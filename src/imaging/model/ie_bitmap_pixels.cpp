// Single-pixel access, filling and content tests of TIEBitmap.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/model/cielab.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_color_helpers.h"
#include "imaging/model/ie_pixel_reader.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

namespace {

// Trunc of a fill value, defined for any double.
int64_t TruncValue(double value) {
    // NaN gives 0, and the clamp keeps the value inside int64 range, so the cast is defined for
    // infinities and huge values.
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -9.0e18, 9.0e18));
}

// Load and Store go through memcpy, so pixels at any byte offset are read and written without
// alignment requirements.
template <class T>
T Load(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <class T>
void Store(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// One pixel of each format as it is written by Fill and FillRect.
struct FillPixel {
    uint8_t bytes[8] = {};
    int size = 0;
    bool full = false;
};

// Colour formats take the low 24 bits of the truncated value as a platform colour. Grey formats
// take the integer itself: ie8g stores only the low byte, so 300 is written as 44.
FillPixel FillPixelOf(TIEPixelFormat format, double value) {
    const int64_t v = TruncValue(value);
    const TBGRPixel color = IETColorToBGRPixel(static_cast<PlatformColor>(v) & 0xFFFFFF);
    const bool white = color == TBGRPixel{255, 255, 255};
    FillPixel pixel;
    pixel.size = IEBitCountOf(format) / 8;
    switch (format) {
        case ieNull: break;
        case ie1g:
            // Any nonzero value sets the pixel. Its byte is 0 or 255 so that whole bytes can be
            // memset. size is forced to 1 because the bit count divided by 8 is 0.
            pixel.bytes[0] = v != 0 ? 255 : 0;
            pixel.size = 1;
            pixel.full = v != 0;
            break;
        case ie8p:
        case ie8g:
            pixel.bytes[0] = static_cast<uint8_t>(v);
            pixel.full = v == 255;
            break;
        case ie16g:
            Store(pixel.bytes, static_cast<uint16_t>(v));
            pixel.full = v == 65535;
            break;
        case ie24RGB:
            Store(pixel.bytes, color);
            pixel.full = white;
            break;
        case ie32f:
            // ie32f keeps the fractional value; it is the only format that does not use the
            // truncated one.
            Store(pixel.bytes, static_cast<float>(value));
            pixel.full = value == 1.0;
            break;
        case ieCMYK:
            Store(pixel.bytes, IEBGRToCMYK(color.Packed()));
            pixel.full = white;
            break;
        case ieRGB48:
            // Multiplying by 257 maps 0..255 onto 0..65535 exactly, e.g. 255 becomes 65535.
            Store(pixel.bytes, TRGB48{static_cast<uint16_t>(color.r * 257), static_cast<uint16_t>(color.g * 257),
                                      static_cast<uint16_t>(color.b * 257)});
            pixel.full = white;
            break;
        case ieCIELab:
            Store(pixel.bytes, IERGBToCIELab(color.Packed()));
            pixel.full = white;
            break;
    }
    return pixel;
}

// Writes pixels first..last of a row.
void FillSpan(uint8_t* row, TIEPixelFormat format, const FillPixel& pixel, int first, int last) {
    // 1-bit rows are written bit by bit, single-byte formats with one memset, and wider formats
    // one pixel copy at a time.
    if (format == ie1g) {
        for (int x = first; x <= last; ++x) IESetBit(row, x, pixel.bytes[0] != 0);
        return;
    }
    if (pixel.size == 1) {
        std::memset(row + first, pixel.bytes[0], static_cast<size_t>(last - first + 1));
        return;
    }
    for (int x = first; x <= last; ++x) std::memcpy(row + int64_t{x} * pixel.size, pixel.bytes, pixel.size);
}

}  // namespace

void TIEBitmap::SetPixel8(int x, int y, uint8_t value) {
    GetScanLine(y)[x] = value;
    // A value below the maximum clears full_, but writing 255 never sets it; only Fill and
    // SyncFull set full_ to true.
    if (value != 255) full_ = false;
}

uint16_t TIEBitmap::GetPixel16(int x, int y) { return Load<uint16_t>(GetScanLine(y) + 2 * x); }

void TIEBitmap::SetPixel16(int x, int y, uint16_t value) {
    Store(GetScanLine(y) + 2 * x, value);
    if (value != 65535) full_ = false;
}

float TIEBitmap::GetPixel32f(int x, int y) { return Load<float>(GetScanLine(y) + 4 * x); }

void TIEBitmap::SetPixel32f(int x, int y, float value) {
    Store(GetScanLine(y) + 4 * x, value);
    // The negated test also clears full_ for NaN.
    if (!(value >= 1.0f)) full_ = false;
}

uint32_t TIEBitmap::GetPixelCMYK(int x, int y) { return Load<uint32_t>(GetScanLine(y) + 4 * x); }

// Unlike the other setters, this leaves full_ unchanged.
void TIEBitmap::SetPixelCMYK(int x, int y, uint32_t value) { Store(GetScanLine(y) + 4 * x, value); }

TRGB48 TIEBitmap::GetPixel48(int x, int y) { return Load<TRGB48>(GetScanLine(y) + 6 * x); }

void TIEBitmap::SetPixel48(int x, int y, TRGB48 value) {
    Store(GetScanLine(y) + 6 * x, value);
    if (value != TRGB48{65535, 65535, 65535}) full_ = false;
}

TBGRPixel TIEBitmap::GetPixelRGB(int x, int y) {
    // A reader is built for each call, so reading many pixels this way repeats that work.
    TIEPixelReader reader(pixelFormat_, palette_);
    reader.SetRow(GetScanLine(y));
    return reader.RGB(x);
}

uint8_t TIEBitmap::GetAlpha(int x, int y) {
    // An alpha channel reads its own pixels; any other picture reads from its alpha channel.
    if (isAlphaChannel_) return GetPixel8(x, y);
    return GetAlphaChannel()->GetPixel8(x, y);
}

void TIEBitmap::SetAlpha(int x, int y, uint8_t value) {
    TIEBitmap* channel = isAlphaChannel_ ? this : GetAlphaChannel();
    channel->SetPixel8(x, y, value);
    // full_ of this picture is cleared as well as the channel's own flag.
    if (value != 255) full_ = false;
}

void TIEBitmap::Fill(double value) {
    const FillPixel pixel = FillPixelOf(pixelFormat_, value);
    // For 1-bit and single-byte formats the whole row, padding included, is memset. The 1-bit byte
    // is 0 or 255, so every bit gets the same value.
    if (pixelFormat_ == ie1g || pixel.size == 1) {
        for (int y = 0; y < height_; ++y) std::memset(GetScanLine(y), pixel.bytes[0], static_cast<size_t>(rowLen_));
    } else {
        for (int y = 0; y < height_; ++y) FillSpan(GetScanLine(y), pixelFormat_, pixel, 0, width_ - 1);
    }
    if (location_ == ieFile) UnmapAllRows();
    full_ = pixel.full;
}

// The rectangle is inclusive and clipped to the picture. Unlike Fill, this does not change full_.
void TIEBitmap::FillRect(int x1, int y1, int x2, int y2, double value) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, width_ - 1);
    y2 = std::min(y2, height_ - 1);
    if (x2 < x1 || y2 < y1 || pixelFormat_ == ieNull) return;
    const FillPixel pixel = FillPixelOf(pixelFormat_, value);
    for (int y = y1; y <= y2; ++y) FillSpan(GetScanLine(y), pixelFormat_, pixel, x1, x2);
    if (location_ == ieFile) UnmapAllRows();
}

void TIEBitmap::SyncFull() {
    bool full = true;
    for (int y = 0; y < height_ && full; ++y) {
        const uint8_t* row = GetScanLine(y);
        // Every byte of every row, padding included, must be 255. The loop stops at the first row
        // that fails, and a picture with no rows counts as full.
        full = std::all_of(row, row + rowLen_, [](uint8_t byte) { return byte == 255; });
    }
    full_ = full;
}

// Padding bytes count, so nonzero padding makes this false.
bool TIEBitmap::IsAllZero() {
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = GetScanLine(y);
        if (!std::all_of(row, row + rowLen_, [](uint8_t byte) { return byte == 0; })) return false;
    }
    return true;
}

bool TIEBitmap::IsGrayScale() {
    auto gray = [](const TBGRPixel& pixel) { return pixel.r == pixel.g && pixel.g == pixel.b; };
    // For ie8p only the palette entries are checked, not the pixels that use them. Formats other
    // than ie8p and ie24RGB are reported as grey.
    if (pixelFormat_ == ie8p) return std::all_of(palette_.begin(), palette_.end(), gray);
    if (pixelFormat_ != ie24RGB) return true;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const TBGRPixel*>(GetScanLine(y));
        if (!std::all_of(row, row + width_, gray)) return false;
    }
    return true;
}

}  // namespace vantrel
