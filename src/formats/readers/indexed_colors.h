#pragma once
#include "formats/color_manager.h"

namespace vantrel {

// Sets the colour manager for rows of 8-bit palette indices copied into an 8-bit bitmap.
inline void UseIndexedColors(TColorManager& colors) {
    colors.SetSourceScheme(schIndexed);
    colors.SetTargetScheme(schIndexed);
    colors.SetSourceSamples(1);
    colors.SetTargetSamples(1);
    colors.SetSourceBits(8);
    colors.SetTargetBits(8);
}

}  // namespace vantrel
