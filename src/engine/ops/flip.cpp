/*
 * Mirrors bitmaps in place. At 1 and 4 bits several pixels share a byte, so each row is read into
 * a buffer of palette indices and written back reversed. At 8 to 32 bits, pixel-sized byte groups
 * are swapped from both ends of each memory row, and other depths are left alone. The vertical
 * flip swaps whole rows.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/ops/geometric_transforms.h"

namespace vantrel {

void FlipHorizontal(TQxDIB& dib) {
    const int bpp = dib.BitCount();
    const int32_t width = dib.Width();
    if (bpp == 1 || bpp == 4) {
        // One index per pixel; a negative width gives an empty buffer.
        std::vector<uint8_t> indices(static_cast<size_t>(std::max(width, 0)));
        for (int32_t y = 0; y < dib.Rows; ++y) {
            for (int32_t x = 0; x < width; ++x) indices[x] = dib.GetPixelIndex(y, x);
            for (int32_t x = 0; x < width; ++x) dib.SetPixelIndex(y, x, indices[width - 1 - x]);
        }
        return;
    }
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return;
    const size_t pixelBytes = static_cast<size_t>(bpp / 8);
    for (int32_t y = 0; y < dib.Rows; ++y) {
        uint8_t* left = dib.Scanlines[y];
        uint8_t* right = left + (static_cast<size_t>(width) - 1) * pixelBytes;
        // The pointers stop when they meet, so the middle pixel of an odd width stays where it is.
        for (; left < right; left += pixelBytes, right -= pixelBytes) std::swap_ranges(left, left + pixelBytes, right);
    }
}

void FlipVertical(TQxDIB& dib) {
    const size_t rowBytes = static_cast<size_t>(dib.Stride - dib.Gap);
    for (int32_t top = 0, bottom = dib.Rows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(dib.Scanlines[top], dib.Scanlines[top] + rowBytes, dib.Scanlines[bottom]);
    }
}

}  // namespace vantrel
