#pragma once
#include <memory>

#include "platform/dib_section.h"

namespace vantrel {

// An icon of the platform layer: a colour bitmap and a 1-bit mask of the same size (1 where
// the background shows through; there the colour bitmap's pixel is combined by exclusive or).
// Icons are immutable and shared by handle.
struct IconImage {
    BitmapHandle color;
    BitmapHandle mask;
};
using IconHandle = std::shared_ptr<const IconImage>;

// Makes an icon from its two bitmaps; EInvalidGraphic when either is missing, the mask is not
// 1 bit per pixel or the sizes differ.
IconHandle CreateIconIndirect(BitmapHandle color, BitmapHandle mask);

}  // namespace vantrel
