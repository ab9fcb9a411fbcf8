/*
 * Runs a median cut on the picture and copies its palette into the caller's map, truncated to the
 * span's size.
 */
#include "engine/quantize/ie_quantizer.h"

#include <algorithm>

namespace vantrel::engine {

TIEQuantizer::TIEQuantizer(const TBgrPictureView& picture, std::span<TRGBTriple> colorMap, int32_t& nColors)
    : State(std::make_unique<TMedianCut>(picture, nColors)) {
    const auto& palette = State->Palette();
    const size_t written = std::min(palette.size(), colorMap.size());
    std::copy_n(palette.begin(), written, colorMap.begin());
    // nColors reports what was written, which can be fewer than asked.
    nColors = static_cast<int32_t>(written);
}

}  // namespace vantrel::engine
