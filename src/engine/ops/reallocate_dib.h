#pragma once
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// Re-allocates dib at width x rows in the format of `format`: its depth, channel masks,
// palette and row order. The new pixels are zero-filled.
void ReallocateDib(TQxDIB& dib, const BITMAPINFO& format, int32_t width, int32_t rows);

}  // namespace vantrel
