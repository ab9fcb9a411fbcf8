#pragma once
#include <cstdint>
#include <vector>

#include "imaging/model/ie_pixel_format.h"

namespace vantrel {

// The rows of a 24-bit picture (blue, green, red), top row first, each Width pixels long.
struct TPixelRows {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t*> Rows;

    TBGRPixel* Pixels(int32_t y) const { return reinterpret_cast<TBGRPixel*>(Rows[static_cast<size_t>(y)]); }
};

// Copies the width x height block at (fromX, fromY) of from into to at (toX, toY); the parts
// that fall outside either picture are left out.
void CopyPixelBlock(const TPixelRows& from, int32_t fromX, int32_t fromY, const TPixelRows& to, int32_t toX,
                    int32_t toY, int32_t width, int32_t height);
// Copies the same rectangle from one picture to another of the same size.
void CopyPixelRect(const TPixelRows& from, const TPixelRows& to, int32_t x, int32_t y, int32_t width, int32_t height);
// Copies a whole picture into another at an offset, clipped.
void CopyPixelsAt(const TPixelRows& from, const TPixelRows& to, int32_t x, int32_t y);
// Paints a rectangle with one colour, clipped to the picture.
void FillPixelRect(const TPixelRows& rows, int32_t x, int32_t y, int32_t width, int32_t height, TBGRPixel color);

}  // namespace vantrel
