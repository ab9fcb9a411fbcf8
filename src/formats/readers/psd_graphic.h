#pragma once
#include <cstdint>
#include <vector>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads the merged image of a Photoshop file: bitmap, grey, duotone, indexed, RGB, multichannel,
// CMYK or Lab pictures of 1, 8 or 16 bits per channel, plain or PackBits-compressed. Layers are
// not read as layers.
class TPSDGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    // The colour channels the scheme shows, after checking that the file has them.
    uint32_t ChannelsUsed() const;
    void ConfigureColors();
    void ReadColorModeData(TStream& stream);
    // The first channels planes, one after another, each Height rows of rowBytes.
    std::vector<uint8_t> ReadPlanes(TStream& stream, uint32_t channels, size_t rowBytes);
};

}  // namespace vantrel
