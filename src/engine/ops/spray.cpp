/*
 * Fills each dest pixel with a source pixel picked at a random offset, scaled by amount, from the
 * same place. Only the overlap of both sizes is written, and picked positions are held inside the
 * source.
 */
#include <algorithm>

#include "engine/ops/clamp_position.h"
#include "engine/ops/neighbourhood_filters.h"

namespace vantrel {

void SprayImage(const TQxDIB& source, TQxDIB& dest, int32_t amount, TRandomSequence& random) {
    const uint32_t reach = static_cast<uint32_t>(std::max(amount, 0));
    const int32_t width = std::min(source.Width(), dest.Width());
    const int32_t rows = std::min(source.Rows, dest.Rows);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Each pixel takes three draws in a fixed order (reach, column, row), which fixes
            // which values from the sequence each pixel uses.
            const int64_t c = random.Below(reach);
            const int64_t r1 = random.Below(static_cast<uint32_t>(2 * c));
            const int32_t col = ClampPosition(x + c - r1, source.Width());
            const int64_t r2 = random.Below(static_cast<uint32_t>(2 * c));
            const int32_t row = ClampPosition(y + c - r2, source.Rows);
            TRGBTriple color;
            source.GetPixelColor(row, col, color);
            dest.SetPixelColor(y, x, ToPixelColor(color));
        }
    }
}

}  // namespace vantrel
