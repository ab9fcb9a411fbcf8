/*
 * Sizes the two coverage planes and filters the text plane in place. BlurStep and Outline each
 * read from a snapshot of the text plane, so every output pixel is computed from unfiltered
 * neighbours, and they write through GetScanline. The path plane is touched only when SetSize
 * clears it.
 */
#include "engine/text/cn_font_mask.h"

#include <algorithm>
#include <cstdlib>

#include "platform/picture_limits.h"

namespace vantrel {

void TCnFontMask::SetSize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width && height == Height) return;
    if (width > 0 && height > 0) RequirePictureBytes(width, height, 8);
    Width = width;
    Height = height;
    // Rows are padded to multiples of 4 bytes, for example width 5 gives 8. The 64-bit sum keeps
    // widths near the int32 limit from overflowing before the division.
    RowBytes = static_cast<int32_t>((static_cast<int64_t>(width) + 3) / 4 * 4);
    const size_t bytes = static_cast<size_t>(RowBytes) * Height;
    TextPlane.assign(bytes, 0);
    PathPlane.assign(bytes, 0);
}

void TCnFontMask::BlurStep(int32_t radius) {
    if (Width == 0 || Height == 0) return;
    // The copy keeps pixels already written in this pass from feeding their neighbours.
    const std::vector<uint8_t> source = TextPlane;
    auto at = [&](int32_t row, int32_t col) -> int32_t {
        row = std::clamp(row, 0, Height - 1);
        col = std::clamp(col, 0, Width - 1);
        return source[static_cast<size_t>(row) * RowBytes + col];
    };
    for (int32_t r = 0; r < Height; ++r) {
        uint8_t* target = GetScanline(r);
        for (int32_t c = 0; c < Width; ++c) {
            const int32_t up = r - radius, down = r + radius, left = c - radius, right = c + radius;
            // Weights are 1/2 at the corners, 1 at the edges and 2 at the centre, totalling 8, so
            // >>3 gives the weighted mean. For example, all taps at 255 give 4*127 + 4*255 + 510 =
            // 2038, which becomes 254.
            const int32_t sum = at(up, left) / 2 + at(up, c) + at(up, right) / 2 + at(r, left) + 2 * at(r, c) +
                                at(r, right) + at(down, left) / 2 + at(down, c) + at(down, right) / 2;
            target[c] = static_cast<uint8_t>(sum >> 3);
        }
    }
}

void TCnFontMask::Blur(int32_t amount) {
    // For example, amount 3 runs radii 3, 2, 1; an amount of 0 or less does nothing.
    for (int32_t radius = amount; radius >= 1; --radius) BlurStep(radius);
}

void TCnFontMask::Outline() {
    // Below 3 rows or columns there are no inner pixels to process.
    if (Height < 3 || Width < 3) return;
    const std::vector<uint8_t> source = TextPlane;
    auto at = [&](int32_t row, int32_t col) -> int32_t { return source[static_cast<size_t>(row) * RowBytes + col]; };
    for (int32_t r = 1; r < Height - 1; ++r) {
        uint8_t* target = GetScanline(r);
        for (int32_t c = 1; c < Width - 1; ++c) {
            // Four absolute differences across the pixel: two diagonals, vertical and horizontal.
            // A sharp vertical edge from 0 to 255 gives 255 + 0 + 255 + 255 = 765, and 765 >> 2 =
            // 191.
            const int32_t sum = std::abs(at(r + 1, c + 1) - at(r - 1, c - 1)) + std::abs(at(r + 1, c) - at(r - 1, c)) +
                                std::abs(at(r, c + 1) - at(r, c - 1)) + std::abs(at(r + 1, c - 1) - at(r - 1, c + 1));
            target[c] = static_cast<uint8_t>(sum < 1024 ? sum >> 2 : 255);
        }
    }
}

}  // namespace vantrel
