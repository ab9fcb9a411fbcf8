#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads the first raster layer of a Paint Shop Pro image file: 1-, 4- or 8-bit indexed or grey,
// or 24-bit colour with an optional alpha channel, stored plain, run-length or deflate
// compressed. Layers are not read as layers.
class TPSPGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    struct TBlock {
        uint16_t Identifier = 0;
        int64_t End = 0;
    };

    // Version 3 block headers carry one more length.
    int64_t BlockHeaderSize() const;
    // The header of the block at the stream's position; false when its marker is missing. The
    // block must end inside limit.
    bool ReadBlockHeader(TStream& stream, int64_t limit, TBlock& block) const;
    void ConfigureColors(bool withAlpha);
    void ReadPalette(TStream& stream, const TBlock& block);
    // Loads the first raster layer of the bank; false when it holds none.
    bool ReadLayerBank(TStream& stream, const TBlock& bank);
    void ReadLayer(TStream& stream, const TBlock& layer, uint16_t channelCount);
    void ReadChannel(TStream& stream, const TBlock& layer, std::array<std::vector<uint8_t>, 4>& planes) const;

    // Bytes of one row in each channel plane.
    size_t rowStride_ = 0;
};

}  // namespace vantrel
