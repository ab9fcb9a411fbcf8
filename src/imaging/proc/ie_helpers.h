#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TIEBitmap;

// Small numeric, colour and bit helpers of the imaging library's processing.

// Trunc(x), plus 1 when x has a positive fraction; IEFloor likewise minus 1 for a negative one.
int IECeil(double x);
int IEFloor(double x);
// low when value <= low, value when below high, else high (tested in this order).
constexpr int IEClampInt(int value, int low, int high) { return value <= low ? low : value < high ? value : high; }
constexpr int IEClampByte(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }
// Red, green and blue of two packed colours agree (bits 24-31 ignored).
constexpr bool IESameBGR(uint32_t a, uint32_t b) { return ((a ^ b) & 0xFFFFFF) == 0; }
// Swaps the corners so that x1 <= x2 and y1 <= y2.
void IEOrderCorners(int& x1, int& y1, int& x2, int& y2);
void IEInvertBuffer(uint8_t* buffer, int64_t length);
// BGR <-> RGB of count 3-byte pixels, of count 6-byte pixels (16-bit words) and of a palette.
void IESwapRB(uint8_t* pixels, int64_t count);
void IESwapRB48(uint8_t* pixels, int64_t count);
void IESwapRBPalette(std::span<TBGRPixel> palette);

// HSL (all 0..1) of a packed colour, and a colour of HSL (hue wrapped once into 0..1,
// saturation and lightness limited to 0..1).
void IERGBToHSL(double& h, double& s, double& l, uint32_t packedColor);
TBGRPixel IEHSLToRGB(double h, double s, double l);

// For a picture of exactly two colours: an ie1g picture with the darker colour (color0) as
// clear bits and the lighter (color1) as set bits; nullptr otherwise.
std::unique_ptr<TIEBitmap> IEConvertToTwoColorBitmap(TIEBitmap& bitmap, TBGRPixel& color0, TBGRPixel& color1);

}  // namespace vantrel
