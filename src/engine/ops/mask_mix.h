#pragma once
#include "engine/fast_dib.h"

namespace vantrel {

// Mixes two 24-bit pictures of dib's size through a grey mask: with m the mask's red byte,
// each channel of dib becomes (background x (255 - m) + dib x m) div 255, so white keeps the
// picture and black gives the background.
void MixThroughMask(TQxDIB& dib, const TQxDIB& background, const TQxDIB& mask);

}  // namespace vantrel
