#pragma once
#include <algorithm>
#include <optional>

#include "../ops/dib_fixtures.h"
#include "platform/gdi/geometry.h"

namespace vantrel::fixtures {

// The top-down bounding box (right and bottom exclusive) of the pixels of a 24-bit bottom-up
// picture that differ from `background`, or none when every pixel equals it.
inline std::optional<TRect> ChangedRegion(const TQxDIB& dib, PixelColor background) {
    std::optional<TRect> box;
    for (int32_t row = 0; row < dib.Rows; ++row) {
        const int32_t top = dib.Rows - 1 - row;
        for (int32_t col = 0; col < dib.Width(); ++col) {
            if (PixelAt(dib, row, col) == background) continue;
            if (!box) box = TRect{col, top, col + 1, top + 1};
            box->Left = std::min(box->Left, col);
            box->Right = std::max(box->Right, col + 1);
            box->Top = std::min(box->Top, top);
            box->Bottom = std::max(box->Bottom, top + 1);
        }
    }
    return box;
}

}  // namespace vantrel::fixtures
