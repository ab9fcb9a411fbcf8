/*
 * Wraps the picture around itself: rows are rotated by a percent of the height, then each row's
 * pixels by a percent of the width. What leaves one edge comes back at the other.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ops/geometric_transforms.h"

namespace vantrel {
namespace {

// round(percent x length / 100) as a left rotation in 0..length - 1 (halves to even).
int64_t RotationOf(int32_t percent, int32_t length) {
    const auto d = static_cast<int64_t>(std::nearbyint(static_cast<double>(percent) * length / 100));
    // For example, −25% of 10 is −2.5, which rounds to −2 and becomes a left rotation of 8.
    return ((d % length) + length) % length;
}

}  // namespace

void ShiftImage(TQxDIB& dib, int32_t percentX, int32_t percentY) {
    const int32_t rows = dib.Rows;
    const int32_t width = dib.Width();
    if (rows <= 0 || width <= 0) return;
    const size_t rowBytes = static_cast<size_t>(dib.Stride - dib.Gap);
    if (const int64_t d = RotationOf(percentY, rows); d != 0) {
        // Memory row i takes the old row (i + d) mod rows.
        std::vector<uint8_t> old(rowBytes * static_cast<size_t>(rows));
        for (int32_t i = 0; i < rows; ++i) std::copy_n(dib.Scanlines[i], rowBytes, old.data() + i * rowBytes);
        for (int32_t i = 0; i < rows; ++i)
            std::copy_n(old.data() + ((i + d) % rows) * rowBytes, rowBytes, dib.Scanlines[i]);
    }
    // Depths under 8 bits give 0 bytes per pixel, and the horizontal shift is skipped.
    const int64_t pixelBytes = dib.BitCount() / 8;
    if (const int64_t e = RotationOf(percentX, width); e != 0 && pixelBytes > 0) {
        const int64_t usedBytes = int64_t{width} * pixelBytes;
        for (int32_t i = 0; i < rows; ++i) {
            uint8_t* row = dib.Scanlines[i];
            std::rotate(row, row + e * pixelBytes, row + usedBytes);
        }
    }
}

}  // namespace vantrel
