#pragma once
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// Re-allocates dib at width x rows in the format of `format`: its depth, channel masks,
// palette and row order. The new pixels are zero-filled.
void ReallocateDib(TQxDIB& dib, const BITMAPINFO& format, int32_t width, int32_t rows);

// Moves dib's pixels into `old` (no copy) and re-allocates dib at width x rows in its own
// format, for operations that read the old pixels into the new ones. When the new size cannot
// be allocated, dib keeps its pixels and the error goes on to the caller.
void ReallocateMovingOut(TQxDIB& dib, TQxDIB& old, int32_t width, int32_t rows);

}  // namespace vantrel
