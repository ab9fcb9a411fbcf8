#pragma once
#include <cstdint>

#include "formats/gif/gif_global_color_map.h"
#include "formats/gif/gif_item.h"

namespace vantrel {

class TGIFColorMap;

// The signature, the logical screen descriptor and the global colour table.
class TGIFHeader : public TGIFItem {
public:
    explicit TGIFHeader(TGIFImage* image) : TGIFItem(image), colorMap_(*this) {}

    TGIFGlobalColorMap& ColorMap() { return colorMap_; }
    const TGIFGlobalColorMap& ColorMap() const { return colorMap_; }

    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Packed = 0;
    uint8_t BackgroundColorIndex = 0;
    uint8_t AspectRatio = 0;

    void Clear();
    // Accepts "GIF" in any case, also behind a 4-byte prefix; else raises "Invalid GIF
    // signature". The version characters are not examined.
    void ReadItem(TStream& stream) override;
    // The version the frames need; none raises "Unsupported GIF version".
    void WriteItem(TStream& stream) const override;
    void Assign(const TGIFHeader& source);
    void Assign(const TGIFColorMap& source);
    // The packed byte for the present colour tables of the image.
    uint8_t ComputePacked() const;
    void RecomputePacked() { Packed = ComputePacked(); }

private:
    TGIFGlobalColorMap colorMap_;
};

}  // namespace vantrel
