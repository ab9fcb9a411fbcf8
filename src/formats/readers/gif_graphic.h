#pragma once
#include <cstdint>
#include <vector>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads the first image of a GIF file into an 8-bit bitmap; transparency and animation are the
// GIF picture class's task.
class TGIFGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    // Reads a colour table of 2^(code + 1) entries into the bitmap's palette.
    void ReadColorTable(TStream& stream, uint8_t sizeCode);
    // Moves past extension blocks to the first image separator; false at the trailer or the end.
    static bool FindImage(TStream& stream);
    // The data of the sub-blocks from the stream's position, joined.
    static std::vector<uint8_t> ReadSubBlocks(TStream& stream);
};

}  // namespace vantrel
