/*
 * Stretches the selection mask once, at construction, into a plane the size of the drawn
 * destination, at 8 bits per pixel for 8-bit masks and 1 bit otherwise, so that At and IsBorder
 * answer each drawn pixel by a lookup.
 */
#include "imaging/view/scaled_selection.h"

#include "imaging/model/ie_mask.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {

TIEScaledSelection::TIEScaledSelection(const TIEMask& mask, const TIERenderRects& drawn)
    : width_(drawn.DxDst), height_(drawn.DyDst), bitsPerPixel_(mask.BitsPerPixel() == 8 ? 8 : 1) {
    // Non-positive sizes or an empty mask leave a 0 x 0 selection, where At is false everywhere.
    if (width_ <= 0 || height_ <= 0 || mask.IsEmpty() || mask.Width() <= 0 || mask.Height() <= 0) {
        width_ = height_ = 0;
        return;
    }
    rowLen_ = IEComputeRowLen(width_, bitsPerPixel_, 32);
    plane_.resize(static_cast<size_t>(rowLen_ * height_));
    IEScaleMaskRegion(bitsPerPixel_, plane_.data(), width_, height_, drawn.XSrc, drawn.YSrc, drawn.DxSrc, drawn.DySrc,
                      mask.Bits(), mask.Width(), mask.Height(), mask.X1, mask.Y1, mask.X2, mask.Y2);
}

bool TIEScaledSelection::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    // Rows are stored bottom-up, so row y is read counting back from the plane's last row.
    const uint8_t* row = plane_.data() + (height_ - 1 - y) * rowLen_;
    return bitsPerPixel_ == 1 ? IEGetBit(row, x) : row[x] != 0;
}

bool TIEScaledSelection::IsBorder(int x, int y) const {
    return At(x, y) && (!At(x - 1, y) || !At(x + 1, y) || !At(x, y - 1) || !At(x, y + 1));
}

}  // namespace vantrel
