#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;

// Reads the pixels of one row of any pixel format as colours, greys or 48-bit colours, each
// by the formula the format conversions use. Formats without a formula of their own (CMYK,
// CIELab) answer from their colour, as if converted to ie24RGB first.
class TIEPixelReader {
public:
    // Takes the format and, for ie8p, a copy of the palette.
    explicit TIEPixelReader(TIEBitmap& bitmap);
    // Reads with the caller's palette, which must outlive the reader.
    TIEPixelReader(TIEPixelFormat format, std::span<const TBGRPixel> palette) : format_(format), palette_(palette) {}
    void SetRow(const uint8_t* row) { row_ = row; }

    TBGRPixel RGB(int x) const;
    // (R × 21 + G × 71 + B × 8) div 100 with the library's weights; ie16g its high byte, ie32f
    // Trunc(v × 255) kept to its low byte.
    uint8_t Grey8(int x) const;
    uint16_t Grey16(int x) const;
    double GreyF(int x) const;
    TRGB48 RGB48(int x) const;
    // The level an ordered dither compares with its 0..63 matrix.
    int DitherLevel(int x) const;

private:
    template <class T>
    T Load(int x) const;

    TIEPixelFormat format_;
    std::vector<TBGRPixel> ownPalette_;
    std::span<const TBGRPixel> palette_;
    const uint8_t* row_ = nullptr;
};

// Grey from 8-bit and 16-bit channels on the 16-bit scale, and as a float 0..1.
uint16_t IEGrey16Of8(TBGRPixel color);
uint16_t IEGrey16Of16(TRGB48 color);
double IEGreyFloatOf8(TBGRPixel color);
// Trunc of a product kept in an integer of any width by its low bits; NaN and infinities give 0.
int64_t IETruncToInt(double value);

}  // namespace vantrel
