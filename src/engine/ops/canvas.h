#pragma once
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// A new canvas of width x height at bpp filled with colour. The size is checked against the
// picture limits in 64-bit arithmetic before allocating (EPictureTooLarge beyond them,
// EInvalidGraphic below 1 x 1).
void MakeFilledCanvas(TQxDIB& canvas, int64_t width, int64_t height, int bpp, PlatformColor colorPlatform);

// A new canvas of width x height at the depth of model, with model's colour table at 8 bits or
// fewer, filled with colour (at those depths the table's entry nearest to it). Checked against
// the picture limits as MakeFilledCanvas.
void MakeFilledCanvasLike(TQxDIB& canvas, int64_t width, int64_t height, const TQxDIB& model,
                          PlatformColor colorPlatform);

// Fills the whole bitmap with colour.
void FillCanvas(TQxDIB& dib, PlatformColor colorPlatform);

// The size of width x height shrunk proportionally into box x box by FitRect (truncating, never
// enlarging), at least 1 x 1.
TSize FitIntoBox(int32_t box, int32_t width, int32_t height);

// dib becomes a 24-bit copy of source resampled into box x box (never enlarged), with filter.
void ReduceIntoBox(const TQxDIB& source, TQxDIB& dib, int32_t box, int32_t filter);

// Enlarges the canvas to at least width x height, filled with colour, with the picture placed
// by the anchor and offsets in the top-down form (an anchor outside 1 to 9 at (0, 0)); a
// picture at least that large in both directions is left alone. Scale -1 is full size;
// another scale multiplies the size and offsets and reduces the result into 220 x 220.
void ResizeCanvas(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                  PlatformColor colorPlatform, double scale);

}  // namespace vantrel
