// Colour reduction, thresholds and ordered dither.
#include "imaging/proc/ie_bilevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "coding/bit_rows.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "imaging/model/ie_pixel_reader.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

namespace {

// The depth pairs IEConvertPixelRow converts.
bool ConvertsPair(int sourceBits, int destBits) {
    // 32-bit sources convert only to 24 bits, and 4-bit sources never convert to 1 bit.
    switch (sourceBits) {
        case 1: return destBits == 1 || destBits == 4 || destBits == 8 || destBits == 24;
        case 4:
        case 24: return destBits == 4 || destBits == 8 || destBits == 24;
        case 8: return destBits == 1 || destBits == 8 || destBits == 24;
        case 32: return destBits == 24;
        default: return false;
    }
}

int MaxEntropyThreshold(TIEBitmap& bitmap) {
    const auto counts = IEGrayHistogram(bitmap);
    // For an empty picture every p is NaN. No comparison then holds, and the result stays
    // kThresholdMaxEntropy.
    const double total = static_cast<double>(bitmap.GetWidth()) * bitmap.GetHeight();
    std::array<double, 256> p{};
    double entropy = 0;
    for (int i = 0; i < 256; ++i) {
        p[i] = counts[i] / total;
        if (p[i] > 0) entropy -= p[i] * std::log(p[i]);
    }
    double best = 0, psi = 0, below = 0, belowEntropy = 0;
    int threshold = kThresholdMaxEntropy;
    for (int t = 1; t < 256; ++t) {
        // below is the share of pixels with grey under t, and belowEntropy is their unnormalised
        // entropy.
        below += p[t - 1];
        if (p[t - 1] > 0) belowEntropy -= p[t - 1] * std::log(p[t - 1]);
        if (below > 0 && below < 1) {
            // psi = log(P(1 − P)) + H_below / P + (H − H_below) / (1 − P). When P is 0 or 1, psi
            // keeps its previous value.
            psi = std::log(below - below * below) + belowEntropy / below + (entropy - belowEntropy) / (1 - below);
        }
        // The strict comparison keeps the first t at the maximum. If psi never exceeds 0,
        // kThresholdMaxEntropy is returned.
        if (psi > best) {
            best = psi;
            threshold = t;
        }
    }
    return threshold;
}

// Reports rows done of rows as Trunc(done × 100 / (rows + 0.5)).
void ReportRows(const TIEProgress& progress, int done, int rows) {
    // Dividing by rows + 0.5 keeps the last report below 100. With 10 rows, 1000 / 10.5 truncates
    // to 95.
    if (progress) progress(static_cast<int>(done * 100 / (rows + 0.5)));
}

// The picture takes a bilevel result in place of its pixels, keeping its alpha channel.
void TakeBilevel(TIEBitmap& bitmap, TIEBitmap& bilevel) { bitmap.AssignImage(bilevel); }

}  // namespace

const TIEBayerMatrix& IEBayerMatrix() {
    // Entries 0..63 appear once each. A level above an entry turns that pixel white.
    static const TIEBayerMatrix kMatrix = {{{0, 32, 8, 40, 2, 34, 10, 42},
                                            {48, 16, 56, 24, 50, 18, 58, 26},
                                            {12, 44, 4, 36, 14, 46, 6, 38},
                                            {60, 28, 52, 20, 62, 30, 54, 22},
                                            {3, 35, 11, 43, 1, 33, 9, 41},
                                            {51, 19, 59, 27, 49, 17, 57, 25},
                                            {15, 47, 7, 39, 13, 45, 5, 37},
                                            {63, 31, 55, 23, 61, 29, 53, 21}}};
    return kMatrix;
}

TIEMeanColor IEMeanColor(TIEBitmap& bitmap) {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    if (width <= 0 || height <= 0 || bitmap.GetPixelFormat() == ieNull) return {};
    TIEPixelReader reader(bitmap);
    int64_t sumR = 0, sumG = 0, sumB = 0;
    for (int y = 0; y < height; ++y) {
        reader.SetRow(bitmap.GetScanLine(y));
        int64_t rowR = 0, rowG = 0, rowB = 0;
        for (int x = 0; x < width; ++x) {
            const TBGRPixel c = reader.RGB(x);
            rowR += c.r;
            rowG += c.g;
            rowB += c.b;
        }
        // Each row mean is truncated before summing. A row of width 2 with R values 1 and 2
        // contributes 1.
        sumR += rowR / width;
        sumG += rowG / width;
        sumB += rowB / width;
    }
    return TIEMeanColor{static_cast<int>(sumR / height), static_cast<int>(sumG / height), static_cast<int>(sumB / height)};
}

std::array<int64_t, 256> IEGrayHistogram(TIEBitmap& bitmap) {
    std::array<int64_t, 256> counts{};
    if (bitmap.GetPixelFormat() == ieNull) return counts;
    TIEPixelReader reader(bitmap);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        reader.SetRow(bitmap.GetScanLine(y));
        for (int x = 0; x < bitmap.GetWidth(); ++x) ++counts[reader.Grey8(x)];
    }
    return counts;
}

void IEThresholdToBW(TIEBitmap& source, TIEBitmap& dest, int threshold, const TIEProgress& progress) {
    // Dest is reallocated before source is read, so the same bitmap in both places would lose its
    // pixels; the call returns instead.
    if (&source == &dest) return;
    // The threshold is ignored for a picture that is already bilevel.
    if (source.GetPixelFormat() == ie1g) {
        dest.AssignImage(source);
        return;
    }
    // A maximum-entropy search that finds no level returns -2. That value is below every grey, so
    // every pixel becomes white.
    if (threshold == kThresholdMaxEntropy) threshold = MaxEntropyThreshold(source);
    if (threshold == kThresholdMeanColor) {
        const TIEMeanColor mean = IEMeanColor(source);
        threshold = IEGray8(mean.R, mean.G, mean.B);
    }
    dest.Allocate(source.GetWidth(), source.GetHeight(), ie1g);
    TIEPixelReader reader(source);
    for (int y = 0; y < source.GetHeight(); ++y) {
        reader.SetRow(source.GetScanLine(y));
        uint8_t* row = dest.GetScanLine(y);
        // Clearing the row first leaves no stale bits, padding included.
        std::memset(row, 0, static_cast<size_t>(dest.GetRowLen()));
        // Threshold 0 makes every pixel white and 256 makes every pixel black.
        for (int x = 0; x < source.GetWidth(); ++x) IESetBit(row, x, reader.Grey8(x) >= threshold);
        ReportRows(progress, y + 1, source.GetHeight());
    }
    dest.UnmapAllRows();
}

void IEConvertToBWOrdered(TIEBitmap& bitmap, const TIEProgress& progress) {
    if (bitmap.GetPixelFormat() != ie24RGB) return;
    const TIEBayerMatrix& matrix = IEBayerMatrix();
    TIEBitmap bilevel(bitmap.GetWidth(), bitmap.GetHeight(), ie1g);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        const auto* source = reinterpret_cast<const TBGRPixel*>(bitmap.GetScanLine(y));
        uint8_t* row = bilevel.GetScanLine(y);
        std::memset(row, 0, static_cast<size_t>(bilevel.GetRowLen()));
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const TBGRPixel c = source[x];
            // Grey >> 2 gives levels 0..63. Pure white would give 63, which does not exceed the
            // matrix cell holding 63, so near-white pixels get 64 and stay white everywhere.
            const int level = c.r >= 251 && c.g >= 251 && c.b >= 251 ? 64 : IEGray8(c.r, c.g, c.b) >> 2;
            // Grey 128 gives level 32, which turns on the 32 cells whose entries are below 32.
            IESetBit(row, x, level > matrix[x % 8][y % 8]);
        }
        ReportRows(progress, y + 1, bitmap.GetHeight());
    }
    bilevel.UnmapAllRows();
    TakeBilevel(bitmap, bilevel);
}

void IEConvertToBWThreshold(TIEBitmap& bitmap, int threshold, const TIEProgress& progress) {
    if (bitmap.GetPixelFormat() != ie24RGB) return;
    // IEThresholdToBW allocates this empty bitmap as ie1g.
    TIEBitmap bilevel;
    IEThresholdToBW(bitmap, bilevel, threshold, progress);
    TakeBilevel(bitmap, bilevel);
}

void IEConvertTBitmapBWTo24(const TBitmap& source, TBitmap& dest) {
    dest.SetSize(1, 1);
    dest.SetPixelFormat(pf24bit);
    dest.SetSize(source.Width(), source.Height());
    // Each source byte expands to 24 bytes, which are 8 pixels of 3 bytes each.
    const TIEBWExpansionTable& expansion = IEBWExpansionTable();
    const int wholeBytes = source.Width() / 8, rest = source.Width() % 8;
    for (int y = 0; y < source.Height(); ++y) {
        const uint8_t* bits = source.ScanLine(y);
        uint8_t* row = dest.ScanLine(y);
        for (int i = 0; i < wholeBytes; ++i) std::memcpy(row + 24 * i, expansion[bits[i]].data(), 24);
        // For width 10 there is 1 whole byte and rest 2, so 6 bytes come from the expansion of
        // bits[1].
        if (rest > 0) std::memcpy(row + 24 * wholeBytes, expansion[bits[wholeBytes]].data(), size_t{3} * rest);
    }
}

int64_t IEConvertPixelRow(const uint8_t* source, uint8_t* dest, int sourceBits, int destBits, int count,
                          std::span<const TBGRPixel> palette, const TIEQuantizer* quantizer) {
    // Unsupported depth pairs and non-positive counts write nothing and answer 0 bytes.
    if (!ConvertsPair(sourceBits, destBits) || count <= 0) return 0;
    const std::vector<TBgrTriple> colors = IEPaletteTriples(palette);
    // Going from 1 to 24 bits takes two passes: first to 8-bit palette indexes, then to colours.
    if (sourceBits == 1 && destBits == 24) {
        // Bits are palette indexes too.
        std::vector<uint8_t> indexes(static_cast<size_t>(count));
        ConvertRowBits(source, indexes.data(), 1, {}, colors, count, 8);
        return ConvertRowBits(indexes.data(), dest, 8, {}, colors, count, 24);
    }
    return ConvertRowBits(source, dest, sourceBits, quantizer ? quantizer->IndexLookup() : ColorIndexLookup{}, colors,
                          count, destBits);
}

void IEQuantizeInPlace(TIEBitmap& bitmap, int nColors, std::span<TBGRPixel> palette, const TIEProgress& progress) {
    if (bitmap.GetPixelFormat() != ie24RGB || nColors < 1) return;
    std::vector<TBGRPixel> ownMap;
    // When the caller's palette is too small, the map goes to a local array of min(nColors, 256)
    // entries, and the caller's palette receives none of it.
    if (palette.size() < static_cast<size_t>(nColors)) {
        ownMap.resize(static_cast<size_t>(std::min(nColors, 256)));
        palette = ownMap;
    }
    const TIEQuantizer quantizer(bitmap, palette, nColors);
    // For nColors 300 with the local map, mapSize is 256.
    const auto mapSize = static_cast<int>(std::min<size_t>(palette.size(), static_cast<size_t>(nColors)));
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        auto* row = reinterpret_cast<TBGRPixel*>(bitmap.GetScanLine(y));
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            const int index = quantizer.RGBIndex(row[x]);
            // A pixel whose index falls outside the map keeps its colour.
            if (index >= 0 && index < mapSize) row[x] = palette[index];
        }
        ReportRows(progress, y + 1, bitmap.GetHeight());
    }
    bitmap.UnmapAllRows();
}

void IEConvertToGrayRect(TIEBitmap& bitmap, int x1, int y1, int x2, int y2, const TIEProgress& progress) {
    if (bitmap.GetPixelFormat() != ie24RGB) return;
    // The rectangle is clipped to the picture. An empty or inverted rectangle processes no rows.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, bitmap.GetWidth());
    y2 = std::min(y2, bitmap.GetHeight());
    for (int y = y1; y < y2; ++y) {
        auto* row = reinterpret_cast<TBGRPixel*>(bitmap.GetScanLine(y));
        for (int x = x1; x < x2; ++x) {
            const auto grey = static_cast<uint8_t>(IEGray8(row[x].r, row[x].g, row[x].b));
            row[x] = TBGRPixel{grey, grey, grey};
        }
        // Progress counts rows of the rectangle, not of the picture.
        ReportRows(progress, y - y1 + 1, y2 - y1);
    }
    bitmap.UnmapAllRows();
}

}  // namespace vantrel
