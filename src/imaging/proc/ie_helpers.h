#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "coding/bgr_triple.h"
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
// The pixel of red, green and blue (stored blue first).
constexpr TBGRPixel IEMakeBGRPixel(uint8_t red, uint8_t green, uint8_t blue) { return TBGRPixel{blue, green, red}; }
// Grey of a packed colour (0x00RRGGBB) with the library's grey weights, truncated.
int IEBGRToGray(uint32_t packedColor);
// Swaps the corners so that x1 <= x2 and y1 <= y2.
void IEOrderCorners(int& x1, int& y1, int& x2, int& y2);
void IEInvertBuffer(uint8_t* buffer, int64_t length);
// BGR <-> RGB of count 3-byte pixels, of count 6-byte pixels (16-bit words) and of a palette.
void IESwapRB(uint8_t* pixels, int64_t count);
void IESwapRB48(uint8_t* pixels, int64_t count);
void IESwapRBPalette(std::span<TBGRPixel> palette);
// Copies count 3-byte pixels with their first and third bytes exchanged.
void IECopySwapRB(uint8_t* dest, const uint8_t* source, int64_t count);

// Copies bitCount bits (most significant first) from source at sourceBitPos to dest at
// destBitPos, leaving the destination's other bits alone; source bits at or beyond
// sourceBytes read as 0. Nothing for a count below 1 or a negative position.
void IECopyBits(uint8_t* dest, const uint8_t* source, int64_t destBitPos, int64_t sourceBitPos, int64_t bitCount,
                int64_t sourceBytes);
// The entry nearest to a packed colour by the sum of absolute channel differences; the first
// of equal ones wins; 0 for an empty palette.
int IEFindClosestPaletteIndex(std::span<const TBGRPixel> palette, uint32_t packedColor);
// The palette as the row routines of coding/bit_rows.h take it.
std::vector<TBgrTriple> IEPaletteTriples(std::span<const TBGRPixel> palette);
// For every byte of a 1-bit row, its eight pixels as 24 bytes: white for a set bit, black else.
using TIEBWExpansionTable = std::array<std::array<uint8_t, 24>, 256>;
const TIEBWExpansionTable& IEBWExpansionTable();

// HSL (all 0..1) of a packed colour, and a colour of HSL (hue wrapped once into 0..1,
// saturation and lightness limited to 0..1).
void IERGBToHSL(double& h, double& s, double& l, uint32_t packedColor);
TBGRPixel IEHSLToRGB(double h, double s, double l);

// For a picture of exactly two colours: an ie1g picture with the darker colour (color0) as
// clear bits and the lighter (color1) as set bits; nullptr otherwise.
std::unique_ptr<TIEBitmap> IEConvertToTwoColorBitmap(TIEBitmap& bitmap, TBGRPixel& color0, TBGRPixel& color1);

}  // namespace vantrel
