/*
 * Answers whether the selection mask covers a given client pixel of a window, through the
 * rectangles the picture was rendered with. The constructor clips the drawn destination to the
 * window. It then builds one lookup per axis over the clipped span plus one pixel on each side,
 * mapping each client column or row to a mask column or row, or -1. At combines the two lookups to
 * read one mask cell, and IsBorder calls At up to five times. Only a reference to the mask is
 * kept, so the mask must outlive the object.
 */
#include "imaging_view/scaled_selection.h"

#include <algorithm>

#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

namespace {

constexpr int kStepBits = 14;

}  // namespace

TIEScaledSelection::TIEScaledSelection(const TIEMask& mask, const TIERenderRects& drawn, const QRect& window)
    : mask_(mask), dstX_(drawn.XDst), dstY_(drawn.YDst) {
    // Any empty rectangle leaves Area empty and both lookups empty, so At answers false
    // everywhere.
    if (drawn.DxDst <= 0 || drawn.DyDst <= 0 || drawn.DxSrc <= 0 || drawn.DySrc <= 0 || window.isEmpty()) return;
    if (mask.IsEmpty() || mask.Width() <= 0 || mask.Height() <= 0) return;
    const int64_t left = std::max<int64_t>(dstX_, window.left());
    const int64_t top = std::max<int64_t>(dstY_, window.top());
    // window.right() is inclusive, and adding 1 makes the bound exclusive; 64-bit arithmetic keeps
    // dstX_ + DxDst from overflowing.
    const int64_t right = std::min<int64_t>(dstX_ + drawn.DxDst, int64_t{window.right()} + 1);
    const int64_t bottom = std::min<int64_t>(dstY_ + drawn.DyDst, int64_t{window.bottom()} + 1);
    if (left >= right || top >= bottom) return;
    area_ = QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top));
    // The lookups start one pixel before the area and end one pixel after it, so IsBorder can test
    // the neighbours of the area's edge pixels.
    firstColumn_ = left - 1;
    firstRow_ = top - 1;
    columns_ = Lookup(firstColumn_, right + 1, dstX_, drawn.DxDst, drawn.XSrc, drawn.DxSrc, mask.Width(), mask.X1,
                      mask.X2);
    rows_ = Lookup(firstRow_, bottom + 1, dstY_, drawn.DyDst, drawn.YSrc, drawn.DySrc, mask.Height(), mask.Y1, mask.Y2);
}

// Example: srcSize 100 and dstSize 200 give a step of 0.5 x 16384 = 8192. Client offset 3 then
// maps to source src + (3 x 8192 >> 14) = src + 1.
std::vector<int> TIEScaledSelection::Lookup(int64_t first, int64_t end, int64_t dst, int64_t dstSize, int src,
                                            int srcSize, int maskSize, int boxLow, int boxHigh) {
    // The source distance of one destination pixel in 14-bit fixed point, truncated.
    const auto step = static_cast<int64_t>(static_cast<double>(srcSize) / static_cast<double>(dstSize) *
                                           static_cast<double>(1 << kStepBits));
    std::vector<int> lookup(static_cast<size_t>(end - first), -1);
    for (int64_t client = first; client < end; ++client) {
        const int64_t offset = client - dst;
        if (offset < 0 || offset >= dstSize) continue;
        const int64_t source = src + ((step * offset) >> kStepBits);
        // A source outside the mask, or outside its box boxLow to boxHigh (both inclusive), stays
        // -1 and reads as unselected.
        if (source < 0 || source >= maskSize || source < boxLow || source > boxHigh) continue;
        lookup[static_cast<size_t>(client - first)] = static_cast<int>(source);
    }
    return lookup;
}

bool TIEScaledSelection::At(int x, int y) const {
    const int64_t column = x - firstColumn_, row = y - firstRow_;
    if (column < 0 || row < 0 || column >= static_cast<int64_t>(columns_.size()) ||
        row >= static_cast<int64_t>(rows_.size())) {
        return false;
    }
    const int maskColumn = columns_[static_cast<size_t>(column)], maskRow = rows_[static_cast<size_t>(row)];
    if (maskColumn < 0 || maskRow < 0) return false;
    // Mask rows are stored bottom-up, so mask row r sits at memory row Height - 1 - r.
    const uint8_t* bits = mask_.Bits() + static_cast<int64_t>(mask_.Height() - 1 - maskRow) * mask_.RowLen();
    // An 8-bit mask counts any non-zero byte as selected; any other depth is read one bit per
    // pixel.
    return mask_.BitsPerPixel() == 8 ? bits[maskColumn] != 0 : IEGetBit(bits, maskColumn);
}

bool TIEScaledSelection::IsBorder(int x, int y) const {
    return At(x, y) && (!At(x - 1, y) || !At(x + 1, y) || !At(x, y - 1) || !At(x, y + 1));
}

int TIEScaledSelection::PatternIndex(int x, int y) const {
    // Example: a pixel 5 right of and 4 below the corner gives (5 + 4) % 8 = 1.
    return static_cast<int>(((x - dstX_) + (y - dstY_)) % 8);
}

}  // namespace vantrel
