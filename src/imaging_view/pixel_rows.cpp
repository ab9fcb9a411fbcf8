/*
 * Copies and fills blocks of TBGRPixel rows, clipped to both pictures. CopyPixelRect and
 * CopyPixelsAt are forms of CopyPixelBlock, which clips columns and rows separately before copying
 * row by row.
 */
#include "imaging_view/pixel_rows.h"

#include <algorithm>
#include <cstring>

namespace vantrel {
namespace {

// Moves both starts past negative coordinates and answers how much of the span stays inside
// both pictures (0 when nothing does).
int64_t ClipSpan(int64_t& from, int64_t fromLimit, int64_t& to, int64_t toLimit, int64_t length) {
    // The skip clears whichever start is more negative: from -3, to 5 and length 10 give skip 3,
    // then from 0, to 8 and length 7.
    const int64_t skip = std::max({int64_t{0}, -from, -to});
    from += skip;
    to += skip;
    length -= skip;
    // The result is never negative, and it is limited by the space left in both pictures.
    return std::max<int64_t>(0, std::min({length, fromLimit - from, toLimit - to}));
}

}  // namespace

void CopyPixelBlock(const TPixelRows& from, int32_t fromX, int32_t fromY, const TPixelRows& to, int32_t toX,
                    int32_t toY, int32_t width, int32_t height) {
    int64_t sx = fromX, dx = toX, sy = fromY, dy = toY;
    const int64_t columns = ClipSpan(sx, from.Width, dx, to.Width, width);
    const int64_t rows = ClipSpan(sy, from.Height, dy, to.Height, height);
    // No columns means nothing to copy, whatever the row count.
    if (columns == 0) return;
    for (int64_t r = 0; r < rows; ++r) {
        // memmove allows the source and destination ranges of a row to overlap.
        std::memmove(to.Pixels(static_cast<int32_t>(dy + r)) + dx, from.Pixels(static_cast<int32_t>(sy + r)) + sx,
                     static_cast<size_t>(columns) * sizeof(TBGRPixel));
    }
}

void CopyPixelRect(const TPixelRows& from, const TPixelRows& to, int32_t x, int32_t y, int32_t width, int32_t height) {
    CopyPixelBlock(from, x, y, to, x, y, width, height);
}

void CopyPixelsAt(const TPixelRows& from, const TPixelRows& to, int32_t x, int32_t y) {
    CopyPixelBlock(from, 0, 0, to, x, y, from.Width, from.Height);
}

void FillPixelRect(const TPixelRows& rows, int32_t x, int32_t y, int32_t width, int32_t height, TBGRPixel color) {
    // The bounds are computed in 64 bits so x + width cannot overflow.
    const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t{x} + width, rows.Width);
    const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(int64_t{y} + height, rows.Height);
    for (int64_t row = top; row < bottom; ++row) {
        TBGRPixel* pixels = rows.Pixels(static_cast<int32_t>(row));
        // A rectangle wholly left of the picture has right below left, so max makes the span
        // empty; x 50, width 10 and Width 40 fill nothing.
        std::fill(pixels + left, pixels + std::max(left, right), color);
    }
}

}  // namespace vantrel
