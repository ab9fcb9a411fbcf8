#pragma once
#include <cstdint>

#include "engine/gif/dib_reader.h"
#include "engine/quantize/bgr_picture_view.h"
#include "engine/quantize/logical_palette.h"

namespace vantrel {

// A 24-bit picture view of a reader's bitmap (which the reader keeps at pf24bit).
TBgrPictureView PictureViewOf(TDIBReader& reader, const TBitmap& bitmap);

// An octree-optimised palette of the picture with colors entries (held to 1..256) and a tree of
// depth colorBits (held to 1..8); entries beyond the leaves found are black. With windows the
// palette has 256 entries: the first ten static colours, 236 optimised colours, the last ten
// static colours.
TLogicalPalette CreateOctreePalette(const TBgrPictureView& picture, int32_t colors, int32_t colorBits, bool windows);
// The same on a bitmap, which is converted to 24 bits per pixel.
TLogicalPalette CreateOctreePaletteFromBitmap(TBitmap& bitmap, int32_t colors, int32_t colorBits, bool windows);

}  // namespace vantrel
