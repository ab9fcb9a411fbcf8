// Drawing a TIEMask: inverted, as a dashed outline, or as a grey checkerboard.
#include <algorithm>
#include <cstring>

#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_utils_bits.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/transfer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

// Scale steps are fixed-point numbers with 14 fractional bits: destination pixel c maps to source
// pixel xSrc + (step × c) >> 14.
constexpr int kStepBits = 14;
constexpr double kStepUnit = 1 << kStepBits;
constexpr uint8_t kShadeGrey = 97;

// Trunc(source ÷ dest × 16384): the source distance of one destination pixel.
int64_t Step(int source, int dest) { return static_cast<int64_t>(static_cast<double>(source) / dest * kStepUnit); }

// The cast truncates towards zero, so a scaled offset of -0.5 gives 0, not -1.
int64_t TruncProduct(double scale, int64_t value) { return static_cast<int64_t>(scale * static_cast<double>(value)); }

}  // namespace

// Clears dest, then visits only the destination rows and columns that cover the box. Each one is
// mapped back to a mask pixel by the fixed-point step. Example: srcWidth 100 and dstWidth 200 give
// xStep 8192, so column 7 reads mask column xSrc + (8192 × 7) >> 14 = xSrc + 3. With xSrc 0 and
// box columns 10..20, the visited columns are 20 to trunc(2 × 21) = 42.
void IEScaleMaskRegion(int bitsPerPixel, uint8_t* dest, int dstWidth, int dstHeight, int xSrc, int ySrc, int srcWidth,
                       int srcHeight, const uint8_t* maskBits, int maskWidth, int maskHeight, int x1, int y1, int x2,
                       int y2) {
    // A non-positive destination size leaves dest untouched, not even cleared.
    if (dstWidth <= 0 || dstHeight <= 0) return;
    const int64_t dstRowLen = IEComputeRowLen(dstWidth, bitsPerPixel, 32);
    // Cleared before the source is checked, so an empty source rectangle still yields an
    // all-unselected plane.
    std::memset(dest, 0, static_cast<size_t>(dstRowLen * dstHeight));
    if (srcWidth <= 0 || srcHeight <= 0) return;
    const int64_t maskRowLen = IEComputeRowLen(maskWidth, bitsPerPixel, 32);
    const double scaleY = static_cast<double>(dstHeight) / srcHeight, scaleX = static_cast<double>(dstWidth) / srcWidth;
    const int64_t firstRow = std::max<int64_t>(TruncProduct(scaleY, int64_t{y1} - ySrc), 0);
    // Uses y2 - ySrc + 1, the far edge of the last box row, so the last destination row touching
    // the box is included. Any extra row it adds lies beyond the box, and the min caps it to the
    // plane.
    const int64_t lastRow = std::min<int64_t>(TruncProduct(scaleY, int64_t{y2} - ySrc + 1), dstHeight - 1);
    const int64_t firstColumn = std::max<int64_t>(TruncProduct(scaleX, int64_t{x1} - xSrc), 0);
    const int64_t lastColumn = std::min<int64_t>(TruncProduct(scaleX, int64_t{x2} - xSrc + 1), dstWidth - 1);
    const int64_t yStep = Step(srcHeight, dstHeight), xStep = Step(srcWidth, dstWidth);
    for (int64_t r = firstRow; r <= lastRow; ++r) {
        // maskRow counts from the top; stored rows are bottom-up, hence the maskHeight - 1 -
        // maskRow address.
        const int64_t maskRow = ySrc + ((yStep * r) >> kStepBits);
        if (maskRow < 0 || maskRow >= maskHeight) continue;
        const uint8_t* from = maskBits + (maskHeight - 1 - maskRow) * maskRowLen;
        uint8_t* to = dest + (dstHeight - 1 - r) * dstRowLen;
        for (int64_t c = firstColumn; c <= lastColumn; ++c) {
            const int64_t maskColumn = xSrc + ((xStep * c) >> kStepBits);
            if (maskColumn < 0 || maskColumn >= maskWidth) continue;
            // 1-bit planes only ever set bits, which relies on dest having been cleared above;
            // 8-bit planes copy the weight.
            if (bitsPerPixel == 1) {
                if (IEGetBit(from, maskColumn)) IESetBit(to, c, true);
            } else {
                to[c] = from[maskColumn];
            }
        }
    }
}

// The cache is reallocated only when the destination size differs; otherwise its old buffer is
// reused and overwritten by IEScaleMaskRegion.
void TIEMask::PrepareOutlineCache(int dstWidth, int dstHeight, int xSrc, int ySrc, int srcWidth, int srcHeight) {
    if (dstWidth != outlineCacheWidth_ || dstHeight != outlineCacheHeight_) {
        RequirePictureBytes(dstWidth, dstHeight, bitsPerPixel_);
        outlineCacheRowLen_ = static_cast<int>(IEComputeRowLen(dstWidth, bitsPerPixel_, 32));
        outlineCache_.assign(static_cast<size_t>(outlineCacheRowLen_) * dstHeight, 0);
        outlineCacheWidth_ = dstWidth;
        outlineCacheHeight_ = dstHeight;
    }
    // Filled at every drawing: the selection may have changed since the last one.
    IEScaleMaskRegion(bitsPerPixel_, outlineCache_.data(), dstWidth, dstHeight, xSrc, ySrc, srcWidth, srcHeight,
                      bits_.data(), width_, height_, X1, Y1, X2, Y2);
}

// The row counts from the top while cache rows are stored bottom-up; nothing is bounds-checked, so
// callers keep column and row inside the cache.
bool TIEMask::CacheSelected(int column, int row) const {
    const uint8_t* line = outlineCache_.data() + static_cast<size_t>(outlineCacheHeight_ - 1 - row) * outlineCacheRowLen_;
    return bitsPerPixel_ == 1 ? IEGetBit(line, column) : line[column] != 0;
}

void TIEMask::DrawInverted(TCanvas& canvas, int xDst, int yDst, int dstWidth, int dstHeight, int xSrc, int ySrc,
                           int srcWidth, int srcHeight) {
    // Only 1-bit planes are drawn. Only width, height and image size of drawHeader_ are refreshed
    // here; its other fields are used as they stand. SRCINVERT XORs the plane onto the canvas, so
    // 1 bits invert canvas pixels and 0 bits leave them.
    if (IsEmpty() || bitsPerPixel_ != 1) return;
    drawHeader_.bmiHeader.biWidth = width_;
    drawHeader_.bmiHeader.biHeight = height_;
    drawHeader_.bmiHeader.biSizeImage = static_cast<uint32_t>(bits_.size());
    // The source rectangle in the plane's bottom-up rows.
    StretchDIBits(canvas.Handle(), xDst, yDst, dstWidth, dstHeight, xSrc, height_ - ySrc - srcHeight, srcWidth,
                  srcHeight, bits_, drawHeader_, SRCINVERT);
}

// A selected cache pixel is border when any of its eight neighbours is unselected or lies beyond
// the cache columns. On the cache's outer columns and rows it is border only where the view
// reaches the box edge. Dashes: (x + y + phase) mod 8 below 4 takes color2, so x 3, y 0, phase 0
// gives color2 and x 4 gives color1. Raising phase by one shifts the dashes by one pixel.
void TIEMask::DrawOutline(TCanvas& canvas, int xDst, int yDst, int dstWidth, int dstHeight, int xSrc, int ySrc,
                          int srcWidth, int srcHeight, int phase, PlatformColor color1, PlatformColor color2) {
    if (dstWidth < 1 || dstHeight < 1 || IsEmpty() || bitsPerPixel_ == 0) return;
    const int64_t xStep = Step(srcWidth, dstWidth), yStep = Step(srcHeight, dstHeight);
    // Step truncates to 0 once the destination is more than 16384 times the source.
    if (xStep <= 0 || yStep <= 0) return;  // a zoom beyond the steps' precision
    PrepareOutlineCache(dstWidth, dstHeight, xSrc, ySrc, srcWidth, srcHeight);
    // Inverts the step mapping to find the first row showing the box: with ySrc 0, Y1 5 and yStep
    // 8192 (zoom 2), the first row is (5 << 14) / 8192 = 10. The + 1 on the last row covers the
    // truncation.
    const int64_t firstRow = std::max<int64_t>(((int64_t{Y1} - ySrc) << kStepBits) / yStep, 0);
    const int64_t lastRow = std::min<int64_t>(((int64_t{Y2} - ySrc + 1) << kStepBits) / yStep + 1, dstHeight - 1);
    const int64_t firstColumn = std::max<int64_t>(((int64_t{X1} - xSrc) << kStepBits) / xStep, 0);
    const int64_t lastColumn = std::min<int64_t>(((int64_t{X2} - xSrc + 1) << kStepBits) / xStep + 1, dstWidth - 1);
    canvas.Pen.Style = TPenStyle::psSolid;
    // Rows beyond the cache are skipped by the clamp, but columns beyond it count as unselected.
    auto unselectedAround = [&](int j, int i) {
        for (int row = std::max(i - 1, 0); row <= std::min(i + 1, dstHeight - 1); ++row) {
            for (int column = j - 1; column <= j + 1; ++column) {
                if (column < 0 || column >= dstWidth || !CacheSelected(column, row)) return true;
            }
        }
        return false;
    };
    for (int64_t i = firstRow; i <= lastRow; ++i) {
        for (int64_t j = firstColumn; j <= lastColumn; ++j) {
            const int column = static_cast<int>(j), row = static_cast<int>(i);
            if (!CacheSelected(column, row)) continue;
            bool border;
            // The tests are taken in order, so a pixel on column 0 or the last column never
            // reaches the row tests. The last column is border when its mapped source column
            // reaches X2 or the view spans the whole plane width.
            if (j == 0) border = xSrc <= X1;
            else if (j == dstWidth - 1) border = xSrc + ((xStep * j) >> kStepBits) >= X2 || srcWidth == width_;
            else if (i == 0) border = ySrc <= Y1;
            else if (i == dstHeight - 1) border = ySrc + ((yStep * i) >> kStepBits) >= Y2 || srcHeight == height_;
            else border = unselectedAround(column, row);
            if (!border) continue;
            const int64_t x = xDst + j, y = yDst + i;
            // The second modulo keeps the result in 0..7 for negative sums: -3 % 8 is -3, and (-3
            // + 8) % 8 is 5.
            const bool firstHalf = ((x + y + phase) % 8 + 8) % 8 < 4;
            // Only the low 24 bits of the chosen colour are passed on.
            canvas.SetPixel(static_cast<int>(x), static_cast<int>(y), (firstHalf ? color2 : color1) & 0xFFFFFF);
        }
    }
}

// Pixels whose row and column parities are equal are candidates, giving a checkerboard over half
// of them. Of those, only unselected ones are greyed, and only within the mask plane's mapped area
// and the bitmap.
void TIEMask::DrawOutlineToTBitmap(TBitmap& bitmap, int xDst, int yDst, int dstWidth, int dstHeight, int xSrc, int ySrc,
                                   int srcWidth, int srcHeight) {
    if (dstWidth < 1 || dstHeight < 1 || IsEmpty() || bitsPerPixel_ == 0 || bitmap.PixelFormat() != pf24bit) return;
    const int64_t xStep = Step(srcWidth, dstWidth), yStep = Step(srcHeight, dstHeight);
    if (xStep <= 0 || yStep <= 0) return;
    PrepareOutlineCache(dstWidth, dstHeight, xSrc, ySrc, srcWidth, srcHeight);
    // The first destination row whose source row is not negative: ySrc -10 with yStep 16384 gives
    // 10.
    const int64_t firstRow = std::max<int64_t>(-int64_t{ySrc} * (1 << kStepBits) / yStep, 0);
    const int64_t lastRow = std::min<int64_t>({((int64_t{height_} - ySrc) << kStepBits) / yStep + 1, dstHeight - 1,
                                               int64_t{bitmap.Height()} - 1});
    const int64_t firstColumn = std::max<int64_t>(-int64_t{xSrc} * (1 << kStepBits) / xStep, 0);
    const int64_t lastColumn = std::min<int64_t>({((int64_t{width_} - xSrc) << kStepBits) / xStep + 1, dstWidth - 1,
                                                  int64_t{bitmap.Width()} - 1});
    for (int64_t i = firstRow; i <= lastRow; ++i) {
        const int64_t y = yDst + i;
        // Rows above the bitmap are skipped; the first row below it ends the loop, since later
        // rows lie lower still.
        if (y < 0) continue;
        if (y >= bitmap.Height()) break;
        uint8_t* line = bitmap.ScanLine(static_cast<int>(y));
        for (int64_t j = firstColumn; j <= lastColumn; ++j) {
            const int64_t x = xDst + j;
            if (x < 0) continue;
            if (x >= bitmap.Width()) break;
            if ((i & 1) != (j & 1) || CacheSelected(static_cast<int>(j), static_cast<int>(i))) continue;
            // Rows are three bytes per pixel; setting all three channels to one value gives a
            // grey.
            std::memset(line + 3 * x, kShadeGrey, 3);
        }
    }
}

}  // namespace vantrel
