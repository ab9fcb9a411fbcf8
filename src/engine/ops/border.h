#pragma once
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// Grows the canvas by the margins (negative margins count as 0), filled with colour; the
// picture keeps its bit depth.
void AddBorder(TQxDIB& dib, int32_t top, int32_t left, int32_t right, int32_t bottom, PlatformColor colorPlatform);

}  // namespace vantrel
