#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/pixel_color.h"
#include "engine/quantize/bgr_picture_view.h"
#include "engine/quantize/ie_quantizer.h"

namespace vantrel {

// The palette of a 24-bit picture for indexed output (GIF, PCX, palette PNG, TGA) and the palette
// index of a colour. A picture of no more colours than wanted keeps them exactly, in the order
// they first appear from the top row; a picture of more gets the median-cut palette of that
// many, colours looked up by their 5-bit cells.
class TOutputColorMap {
public:
    // On entry nColors is the number of colours wanted (held to 1..256), on return the number
    // of entries written to colorMap.
    TOutputColorMap(const TBgrPictureView& picture, std::span<TRGBTriple> colorMap, int32_t& nColors);

    // True when the palette holds the picture's own colours.
    bool Exact() const { return quantizer_ == nullptr; }
    // The entry of the colour; under an exact palette a colour it does not hold gets the
    // nearest entry.
    uint8_t RGBIndex(PixelColor color) const;

private:
    std::unique_ptr<engine::TIEQuantizer> quantizer_;
    std::vector<PixelColor> colors_;        // exact palette, in entry order
    std::vector<PixelColor> sortedColors_;  // the same, sorted, with their entries
    std::vector<uint8_t> sortedEntries_;
};

}  // namespace vantrel
