/*
 * Resizes one bitmap's picture into another's size. Equal sizes are copied, and the fast linear
 * filter goes to the linear stretch. For any other filter, the filter is checked, both bitmaps are
 * made 24-bit and their scan lines go top-down to the row resampler.
 */
#include <algorithm>

#include "engine/ops/pixel_rows.h"
#include "engine/ops/resample.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

// Scan lines from the top of the picture.
PixelRows24 TopDownRowsOf(TBitmap& bitmap) {
    PixelRows24 rows{bitmap.Width(), {}};
    if (bitmap.Width() <= 0) return rows;
    rows.rows.reserve(static_cast<size_t>(std::max(bitmap.Height(), 0)));
    for (int y = 0; y < bitmap.Height(); ++y) rows.rows.push_back(bitmap.ScanLine(y));
    return rows;
}

}  // namespace

void ResampleGraphic(TBitmap& src, TBitmap& dst, int32_t filter) {
    // Equal sizes return before the filter is checked, so here even an unknown filter copies
    // without an error.
    if (src.Width() == dst.Width() && src.Height() == dst.Height()) {
        dst.Assign(src);
        return;
    }
    if (filter == kFilterFastLinear) {
        StretchLinearGraphic(src, dst);
        return;
    }
    KernelOfFilter(filter);  // an unknown filter fails before any bitmap changes
    if (src.PixelFormat() != pf24bit) src.SetPixelFormat(pf24bit);
    dst.SetPixelFormat(pf24bit);
    ResampleRows(TopDownRowsOf(src), TopDownRowsOf(dst), filter);
}

void StretchLinearGraphic(TBitmap& src, TBitmap& dst) {
    if (src.PixelFormat() != pf24bit || dst.PixelFormat() != pf24bit) {
        throw EInvalidGraphic("The linear stretch needs 24-bit pictures");
    }
    StretchLinearRows(TopDownRowsOf(src), TopDownRowsOf(dst));
}

}  // namespace vantrel
