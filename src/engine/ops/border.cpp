/*
 * Adds coloured margins by making a larger canvas in the picture's format, copying the picture
 * into it and moving the result back.
 */
#include "engine/ops/border.h"

#include <algorithm>

#include "engine/ops/canvas.h"

namespace vantrel {

void AddBorder(TQxDIB& dib, int32_t top, int32_t left, int32_t right, int32_t bottom, PlatformColor colorPlatform) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    right = std::max(right, 0);
    bottom = std::max(bottom, 0);
    TQxDIB canvas;
    // The sums are int64, so large margins cannot overflow int32 before the canvas checks the
    // size.
    MakeFilledCanvasLike(canvas, int64_t{left} + dib.Width() + right, int64_t{top} + dib.Rows + bottom, dib,
                         colorPlatform);
    canvas.CopyRectFrom(dib, left, top, dib.Width(), dib.Rows, 0, 0);
    // The picture's pixels and handles are replaced by the bordered canvas.
    dib.TakeOver(canvas);
}

}  // namespace vantrel
