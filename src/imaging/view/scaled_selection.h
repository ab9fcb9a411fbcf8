#pragma once
#include <cstdint>
#include <vector>

#include "imaging/model/ie_render.h"

namespace vantrel {

class TIEMask;

// The selection mask as it lies over the drawn picture: the source rectangle of the mask
// stretched to the destination size, one flag per destination pixel. Widget-free.
class TIEScaledSelection {
public:
    TIEScaledSelection(const TIEMask& mask, const TIERenderRects& drawn);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Selected at destination pixel (x, y) relative to the destination's corner; false outside.
    bool At(int x, int y) const;
    // Selected, with an unselected (or outside) 4-neighbour.
    bool IsBorder(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 1;
    int64_t rowLen_ = 0;
    std::vector<uint8_t> plane_;
};

}  // namespace vantrel
