#pragma once
#include <cstdint>
#include <string>

#include "engine/fast_dib.h"

namespace vantrel {

// Repeats the image as columns x rows tiles with spacing before, between and after them, on a
// background of colour or of a picture file. Tiles are tileWidth x tileHeight with useTileSize,
// else the image fitted into 420 x 420. Columns and rows below 1 count as 1, negative spacing
// as 0. |scale| 1 is full size; another scale multiplies sizes and spacing and reduces the
// sheet into 220 x 220. The result has 24 bits per pixel.
void MakeContactSheet(TQxDIB& dib, int32_t tileWidth, int32_t tileHeight, int32_t columns, int32_t rows,
                      int32_t spacingX, int32_t spacingY, bool useTileSize, bool useBackColor,
                      PlatformColor backColorPlatform, const std::string& backImageFile, double scale);

}  // namespace vantrel
