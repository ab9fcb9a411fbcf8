#pragma once
#include <cstdint>
#include <string>

#include "engine/fast_dib.h"
#include "engine/ops/random_generator.h"

namespace vantrel {

// Blends a picture file onto the 24-bit image, placed by the anchor in the memory-row form (or
// at random, drawn from the job's sequence): by its own alpha channel when it has one and useAlpha is set, through a
// feathered edge when feather is set, otherwise at the opacity (percent), skipping pixels of
// transparentColor when transparent. A file that is missing or does not load leaves the image
// unchanged (the loader tells the user).
void OverlayImageFile(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t opacityPercent,
                      const std::string& fileName, bool transparent, bool randomX, bool randomY, bool useAlpha,
                      PlatformColor transparentColorPlatform, int32_t featherPercent, bool feather,
                      TRandomSequence& random);

// Blends an already loaded picture onto the 24-bit image like OverlayImageFile: by its alpha
// channel when it has 32 bits, feathered when feather is set, otherwise at the opacity. Offsets
// are image pixels multiplied by scale (the preview's reduction of the image and the picture).
void OverlayBitmap(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t opacityPercent,
                   const TQxDIB& picture, bool transparent, bool randomX, bool randomY,
                   PlatformColor transparentColorPlatform, int32_t featherPercent, bool feather, double scale,
                   TRandomSequence& random);

// Mixes the image with colour through a grey mask picture stretched over it: white keeps the
// image, black gives the colour (the other way round with invert). A mask file that is missing
// or does not load leaves the image unchanged (the loader tells the user).
void ApplyOverlayMask(TQxDIB& dib, const std::string& maskFile, PlatformColor colorPlatform, bool invert);

}  // namespace vantrel
