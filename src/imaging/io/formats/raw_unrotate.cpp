/*
 * Turns a picture developed from a sensor stored at 45 degrees upright. The corner of the diamond
 * is read from the black margin of row 0. Each pixel is then placed on a DiamondGrid by its
 * diagonal coordinates, and the upright rows are rebuilt from that grid. Positions where row plus
 * column is even take a grid cell, and the others average four grid neighbours. The new picture
 * replaces the bitmap only once it is complete.
 */
#include "imaging/io/formats/raw_unrotate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/model/ie_bitmap.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

template <typename Sample>
using Pixel = std::array<Sample, 3>;

template <typename Sample>
bool IsBlack(const Pixel<Sample>& pixel) {
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
}

template <typename Sample>
const Pixel<Sample>* RowOf(TIEBitmap& bitmap, int row) {
    return reinterpret_cast<const Pixel<Sample>*>(bitmap.GetScanLine(row));
}

// The diamond's samples placed on a grid of E rows by R columns.
template <typename Sample>
class DiamondGrid {
public:
    // The cells start value-initialised with all samples 0, so cells that no source pixel reaches
    // stay black.
    DiamondGrid(int rows, int columns)
        : columns_(columns), cells_(static_cast<size_t>(rows) * static_cast<size_t>(columns)) {}
    Pixel<Sample>& At(int row, int column) {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
    }

private:
    int columns_;
    std::vector<Pixel<Sample>> cells_;
};

template <typename Sample>
Pixel<Sample> Average(const Pixel<Sample>& a, const Pixel<Sample>& b, const Pixel<Sample>& c, const Pixel<Sample>& d) {
    Pixel<Sample> result;
    // The sum is taken in int, so four 16-bit samples cannot overflow before the shift.
    for (size_t s = 0; s < 3; ++s) result[s] = static_cast<Sample>((a[s] + b[s] + c[s] + d[s]) >> 2);
    return result;
}

template <typename Sample>
bool Unrotate(TIEBitmap& bitmap, TIEPixelFormat format) {
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    const Pixel<Sample>* top = RowOf<Sample>(bitmap, 0);
    int leading = 0;
    while (leading < width && IsBlack(top[leading])) ++leading;
    int lastLit = 0;
    // Column 0 is never tested, so lastLit 0 means no lit pixel was found to its right.
    for (int x = width - 1; x > 0; --x) {
        if (!IsBlack(top[x])) {
            lastLit = x;
            break;
        }
    }
    // Example: width 100 with 40 leading black pixels and the last lit pixel at 70 gives 116 rows
    // and an output 140 pixels wide.
    const int64_t rows = 2 * (int64_t{width} - leading) - 4;
    if (rows <= 1 || lastLit == 0) return true;
    const int outWidth = 2 * lastLit;
    if (!PictureBytes(outWidth, rows, 8 * static_cast<int>(sizeof(Pixel<Sample>)))) return false;
    const int gridRows = static_cast<int>(rows);

    DiamondGrid<Sample> grid(gridRows, lastLit);
    for (int y = 0; y < height; ++y) {
        const Pixel<Sample>* row = RowOf<Sample>(bitmap, y);
        for (int x = 0; x < width; ++x) {
            // Pixels on one anti-diagonal (same x + y) share grid row s and step through columns
            // t. With lastLit 70, pixel (70, 0) lands at row 5, column 69. The casts turn a
            // negative result into a large value, which the bounds test rejects whenever the grid
            // is smaller than that value.
            const auto s = static_cast<uint16_t>(y + x - lastLit + 5);
            const auto t = static_cast<uint16_t>((x - y + lastLit - 1) / 2);
            if (s < gridRows && t < lastLit) grid.At(s, t) = row[x];
        }
    }

    TIEBitmap upright(outWidth, gridRows, format);
    std::vector<Pixel<Sample>> out(static_cast<size_t>(outWidth));
    // Output row j - 1 is built from grid row j, so grid row 0 is never used. Column 0 of out is
    // never written and stays black.
    for (int j = 1; j < gridRows; ++j) {
        for (int i = 1; i < outWidth; ++i) {
            const int column = i / 2;
            const Pixel<Sample>& q = grid.At(j, column);
            // Example: at j = 2, i = 6 takes cell (2, 3) directly, while i = 7 averages cells (1,
            // 3), (2, 3), (3, 3) and (2, 4). On odd rows the horizontal pair is the cell to the
            // left of q, and q itself.
            if ((i + j) % 2 == 0) {
                out[static_cast<size_t>(i)] = q;
            } else if (j < gridRows - 1 && i < outWidth - 1) {
                const Pixel<Sample>& first = j % 2 == 1 ? grid.At(j, column - 1) : q;
                const Pixel<Sample>& second = j % 2 == 1 ? q : grid.At(j, column + 1);
                out[static_cast<size_t>(i)] = Average(grid.At(j - 1, column), first, grid.At(j + 1, column), second);
            }
        }
        std::memcpy(upright.GetScanLine(j - 1), out.data(), out.size() * sizeof(Pixel<Sample>));
    }
    // The grid has no row after the last; the last row repeats the one above it.
    std::memcpy(upright.GetScanLine(gridRows - 1), out.data(), out.size() * sizeof(Pixel<Sample>));
    bitmap.Assign(upright);
    return true;
}

}  // namespace

bool IEUnrotateRaw45(TIEBitmap& bitmap) {
    // An empty picture, or any format other than the two below, is left as it is and counts as
    // success.
    if (bitmap.IsEmpty()) return true;
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    if (format == ie24RGB) return Unrotate<uint8_t>(bitmap, format);
    if (format == ieRGB48) return Unrotate<uint16_t>(bitmap, format);
    return true;
}

}  // namespace vantrel
