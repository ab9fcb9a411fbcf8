#pragma once
#include <cstdint>

#include "coding/tga_header.h"
#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads Truevision Targa files of 8, 15, 16, 24 or 32 bits per pixel (colour-mapped, true colour
// or grey, plain or run-length encoded) and writes the bitmap as a run-length encoded Targa file.
class TTargaGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override;

private:
    void ReadColorMap(TStream& stream, const TTgaHeader& header);
    void ReadRows(TStream& stream, const TTgaHeader& header);
};

}  // namespace vantrel
