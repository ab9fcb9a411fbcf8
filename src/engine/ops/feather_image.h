#pragma once
#include <cstdint>
#include <string>

#include "engine/fast_dib.h"

namespace vantrel {

// The background of a feather or a contact sheet: the picture file stretched to width x height,
// or colour when useBackColor is set, the file name is empty, or the file does not load.
void MakeBackground(TQxDIB& background, int64_t width, int64_t height, bool useBackColor,
                    const std::string& backImageFile, PlatformColor backColorPlatform);

// Keeps a region of widthPercent x heightPercent of the 24-bit image, placed by the anchor in
// the top-down form, and fades the rest over featherPercent of the remaining space into the
// background (colour or picture file). Scale -1 is full size; another scale multiplies the
// offsets.
void FeatherImage(TQxDIB& dib, int32_t anchor, int32_t offsetX, int32_t offsetY, int32_t widthPercent,
                  int32_t heightPercent, int32_t featherPercent, bool useBackColor, const std::string& backImageFile,
                  PlatformColor backColorPlatform, double scale);

}  // namespace vantrel
