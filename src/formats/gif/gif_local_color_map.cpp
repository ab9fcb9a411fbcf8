/*
 * Ties a frame's own colour table to that frame: warnings, usage counts, pixel remaps over the
 * table's entries and table changes all go to the frame.
 */
#include "formats/gif/gif_local_color_map.h"

#include "formats/gif/gif_sub_image.h"

namespace vantrel {

void TGIFLocalColorMap::Warning(const std::string& message) const { frame_.Warning(message); }

void TGIFLocalColorMap::CountUsage(TGIFUsageHistogram& histogram) const {
    CountPixelBytes(frame_.Pixels(), histogram, Count());
}

void TGIFLocalColorMap::RemapPixels(const TGIFColorRemap& map) {
    frame_.RemapPixels(map, Count());
}

void TGIFLocalColorMap::TableChanged() { frame_.PaletteChanged(); }

}  // namespace vantrel
