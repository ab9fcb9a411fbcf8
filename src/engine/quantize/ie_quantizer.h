#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "engine/pixel_color.h"
#include "engine/quantize/bgr_picture_view.h"
#include "engine/quantize/median_cut.h"

namespace vantrel::engine {

// The palette writers' median-cut quantiser: builds a palette of at most nColors colours of a
// 24-bit picture and answers the palette index of any colour by a table lookup.
class TIEQuantizer {
public:
    // On entry nColors is the number of colours wanted (held to 1..256), on return the number of
    // entries written to colorMap (blue, green, red; at most colorMap.size()).
    TIEQuantizer(const TBgrPictureView& picture, std::span<TRGBTriple> colorMap, int32_t& nColors);

    // The palette index of the colour's 5-bit cell; bits 24 to 31 are ignored.
    uint8_t RGBIndex(PixelColor color) const { return State->IndexOf(color); }

    int32_t Mode = 1;  // median cut

private:
    std::unique_ptr<TMedianCut> State;
};

}  // namespace vantrel::engine
