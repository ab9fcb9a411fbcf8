#pragma once
#include <cstdint>
#include <vector>

#include <QRect>

#include "imaging/model/ie_render.h"

namespace vantrel {

class TIEMask;

// The selection mask as it lies over the drawn picture, for the client pixels of a window only:
// the destination rectangle of drawn shows the mask's source rectangle stretched by nearest
// neighbour, and only the mask columns and rows under the window (and one pixel round it, for
// the border test) are looked up, so the cost follows the client and not the zoomed picture.
// Widget-free.
class TIEScaledSelection {
public:
    TIEScaledSelection(const TIEMask& mask, const TIERenderRects& drawn, const QRect& window);
    // The client pixels where the drawn picture and the window meet; empty when nothing shows.
    const QRect& Area() const { return area_; }
    // Selected at client pixel (x, y); false outside the drawn picture and away from the area.
    bool At(int x, int y) const;
    // Selected, with an unselected (or outside) 4-neighbour.
    bool IsBorder(int x, int y) const;
    // The pixel's distance along the rows and columns from the drawn picture's corner, modulo 8:
    // what dash patterns and checkerboards count from.
    int PatternIndex(int x, int y) const;

private:
    // Mask column (or row) of every client column (row) from first on; -1 where none is selected.
    static std::vector<int> Lookup(int64_t first, int64_t end, int64_t dst, int64_t dstSize, int src, int srcSize,
                                   int maskSize, int boxLow, int boxHigh);

    const TIEMask& mask_;
    QRect area_;
    int64_t dstX_ = 0;
    int64_t dstY_ = 0;
    int64_t firstColumn_ = 0;
    int64_t firstRow_ = 0;
    std::vector<int> columns_;
    std::vector<int> rows_;
};

}  // namespace vantrel
