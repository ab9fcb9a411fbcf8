#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

class TBitmap;
class TIEBitmap;
class TIEQuantizer;

// Colour reduction and bilevel conversion. Grey is (R × 21 + G × 71 + B × 8) div 100 with the
// library's weights. The routines report their progress in percent after each row when given a
// callback.

using TIEProgress = std::function<void(int percent)>;

// The 8 × 8 ordered-dither matrix, indexed [x mod 8][y mod 8].
using TIEBayerMatrix = std::array<std::array<uint8_t, 8>, 8>;
const TIEBayerMatrix& IEBayerMatrix();

struct TIEMeanColor {
    int R = 0;
    int G = 0;
    int B = 0;
};
// The mean of the row means; black for an empty picture.
TIEMeanColor IEMeanColor(TIEBitmap& bitmap);
// Pixels per grey level.
std::array<int64_t, 256> IEGrayHistogram(TIEBitmap& bitmap);

constexpr int kThresholdMeanColor = -1;
constexpr int kThresholdMaxEntropy = -2;
// Writes source as bilevel into dest (reallocated as ie1g of the same size): white where the
// pixel's grey is at least the threshold. The threshold is a grey level, kThresholdMeanColor
// (grey of the mean colour) or kThresholdMaxEntropy (the maximum-entropy level; all white when
// the picture has no such level). An ie1g source is copied.
void IEThresholdToBW(TIEBitmap& source, TIEBitmap& dest, int threshold, const TIEProgress& progress = {});
// ie24RGB pictures become ie1g by ordered dither (pixels of 251 and above in every channel are
// white) or by IEThresholdToBW; other formats are left alone. The alpha channel stays.
void IEConvertToBWOrdered(TIEBitmap& bitmap, const TIEProgress& progress = {});
void IEConvertToBWThreshold(TIEBitmap& bitmap, int threshold, const TIEProgress& progress = {});
// Dest becomes a 24-bit copy of a 1-bit source: set bits white, clear bits black.
void IEConvertTBitmapBWTo24(const TBitmap& source, TBitmap& dest);
// Every pixel of an ie24RGB picture := its colour-map colour for a quantizer of nColors; the
// map goes to palette when given (at least nColors entries).
void IEQuantizeInPlace(TIEBitmap& bitmap, int nColors, std::span<TBGRPixel> palette = {}, const TIEProgress& progress = {});
// Converts one row of count pixels from sourceBits (1, 4, 8, 24, 32) to destBits (1, 4, 8, 24)
// and answers the bytes of the destination row: indexed sources take their colours from the
// palette, colour sources their indexes from the quantizer (0 without one). A 4-bit dest of a
// 1- or 24-bit source must be cleared first.
int64_t IEConvertPixelRow(const uint8_t* source, uint8_t* dest, int sourceBits, int destBits, int count,
                          std::span<const TBGRPixel> palette, const TIEQuantizer* quantizer);
// Grey in place inside x1..x2-1, y1..y2-1 of an ie24RGB picture.
void IEConvertToGrayRect(TIEBitmap& bitmap, int x1, int y1, int x2, int y2, const TIEProgress& progress = {});

}  // namespace vantrel
