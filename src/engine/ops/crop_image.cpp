#include <algorithm>
#include <array>

#include "engine/ops/geometric_transforms.h"
#include "engine/ops/reallocate_dib.h"

namespace vantrel {
namespace {

// The kept length and the first kept position along one axis: the margins (negative ones
// counted as 0) cut at most length - 2, and never more than the picture has.
struct CropSpan {
    int32_t start = 0;
    int32_t length = 0;
};

CropSpan SpanAfterMargins(int32_t length, int32_t before, int32_t after) {
    const int64_t leading = std::max(before, 0);
    const int64_t removed = std::min<int64_t>(leading + std::max(after, 0), std::max(length - 2, 0));
    const int64_t kept = length - removed;
    return CropSpan{static_cast<int32_t>(std::min<int64_t>(leading, length - kept)), static_cast<int32_t>(kept)};
}

// The box of the pixels that differ from one colour: top and bottom top-down (bottom
// exclusive), left and right inclusive; all 0 when every pixel has that colour.
struct DifferenceBox {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
};

DifferenceBox BoxDifferingFrom(const TQxDIB& dib, const TRGBTriple& colour) {
    DifferenceBox box;
    bool found = false;
    for (int32_t t = 0; t < dib.Rows; ++t) {
        const TRGBTriple* row = dib.Pixels24(dib.Rows - 1 - t);
        for (int32_t x = 0; x < dib.Width(); ++x) {
            if (row[x] == colour) continue;
            if (!found) {
                box = DifferenceBox{t, x, t + 1, x};
                found = true;
            }
            box.bottom = t + 1;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
        }
    }
    return box;
}

}  // namespace

void CropImage(TQxDIB& dib, int32_t top, int32_t left, int32_t right, int32_t bottom) {
    if (dib.Width() <= 0 || dib.Rows <= 0) return;
    const CropSpan columns = SpanAfterMargins(dib.Width(), left, right);
    const CropSpan rows = SpanAfterMargins(dib.Rows, top, bottom);
    TQxDIB old;
    ReallocateMovingOut(dib, old, columns.length, rows.length);
    dib.CopyRectFrom(old, 0, 0, columns.length, rows.length, columns.start, rows.start);
}

void AutoTrim(TQxDIB& dib) {
    if (dib.BitCount() != 24 || dib.Width() <= 0 || dib.Rows <= 0) return;
    const int32_t last = dib.Width() - 1;
    const std::array<TRGBTriple, 4> corners = {dib.Pixels24(dib.Rows - 1)[0], dib.Pixels24(0)[0],
                                               dib.Pixels24(dib.Rows - 1)[last], dib.Pixels24(0)[last]};
    std::array<DifferenceBox, 4> boxes;
    for (size_t k = 0; k < corners.size(); ++k) boxes[k] = BoxDifferingFrom(dib, corners[k]);
    const auto largest = [&boxes](int32_t DifferenceBox::*side) {
        return std::max({boxes[0].*side, boxes[1].*side, boxes[2].*side, boxes[3].*side});
    };
    const auto smallest = [&boxes](int32_t DifferenceBox::*side) {
        return std::min({boxes[0].*side, boxes[1].*side, boxes[2].*side, boxes[3].*side});
    };
    CropImage(dib, largest(&DifferenceBox::top), largest(&DifferenceBox::left), last - smallest(&DifferenceBox::right),
              dib.Rows - smallest(&DifferenceBox::bottom));
}

}  // namespace vantrel
