/*
 * Builds a contact sheet from a 24-bit image. The image is resampled once into a tile, a
 * background is painted large enough for the grid plus spacing, and the tile is copied into every
 * cell. The scale is applied to sizes and spacing first, and any scale other than 1 ends with a
 * reduction into the preview box.
 */
#include "engine/ops/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "engine/ops/canvas.h"
#include "engine/ops/feather_image.h"
#include "engine/ops/overlay_anchor.h"
#include "engine/ops/resample.h"

namespace vantrel {
namespace {

constexpr int32_t kTileBox = 420;
constexpr int32_t kPreviewBox = 220;

// The tile: the image resampled to the size asked for, or fitted into the tile box.
void MakeTile(const TQxDIB& image, TQxDIB& tile, bool useTileSize, int32_t tileWidth, int32_t tileHeight) {
    TSize size{image.Width(), image.Rows};
    if (useTileSize) {
        size = TSize{std::max(tileWidth, 1), std::max(tileHeight, 1)};
    } else if (size.cx > kTileBox || size.cy > kTileBox) {
        // Only an image larger than the box is fitted, so a smaller one keeps its size.
        size = FitIntoBox(kTileBox, size.cx, size.cy);
    }
    MakeFilledCanvas(tile, size.cx, size.cy, 24, 0);
    ResampleDIB(image, tile, kFilterFastLinear);
}

}  // namespace

void MakeContactSheet(TQxDIB& dib, int32_t tileWidth, int32_t tileHeight, int32_t columns, int32_t rows,
                      int32_t spacingX, int32_t spacingY, bool useTileSize, bool useBackColor,
                      PlatformColor backColorPlatform, const std::string& backImageFile, double scale) {
    if (dib.BitCount() != 24) return;
    const double s = std::fabs(scale);
    const int32_t sx = std::max(ScaleRound(s, spacingX), 0), sy = std::max(ScaleRound(s, spacingY), 0);
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    TQxDIB tile;
    MakeTile(dib, tile, useTileSize, ScaleRound(s, tileWidth), ScaleRound(s, tileHeight));
    const int64_t tw = tile.Width(), th = tile.Rows;
    TQxDIB sheet;
    // With tw 100, sx 10 and 3 columns, the sheet is 110 x 3 + 10 = 340 wide, leaving sx on both
    // outer edges.
    MakeBackground(sheet, (tw + sx) * columns + sx, (th + sy) * rows + sy, useBackColor, backImageFile,
                   backColorPlatform);
    for (int32_t j = 1; j <= rows; ++j) {
        for (int32_t i = 1; i <= columns; ++i) {
            // The left edge of cell i is (tw + sx) x i - tw. With tw 100 and sx 10, the columns
            // start at 10, 120 and 230.
            sheet.CopyRectFrom(tile, static_cast<int32_t>((tw + sx) * i - tw), static_cast<int32_t>((th + sy) * j - th),
                               tile.Width(), tile.Rows, 0, 0);
        }
    }
    if (s == 1) {
        dib.TakeOver(sheet);
    } else {
        ReduceIntoBox(sheet, dib, kPreviewBox, kFilterFastLinear);
    }
}

}  // namespace vantrel
