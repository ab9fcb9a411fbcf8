#pragma once
#include <cstdint>
#include <vector>

#include "coding/pcx_header.h"
#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads ZSoft PCX files and Word screen captures: 1, 2, 4 and 8-bit indexed pictures in one or
// four planes and true colour in three planes, plain or run-length encoded.
class TPCXGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    void MakePalette(TStream& stream, const TPcxHeader& header);
    std::vector<uint8_t> ReadPixelData(TStream& stream, size_t rowSize);
};

}  // namespace vantrel
