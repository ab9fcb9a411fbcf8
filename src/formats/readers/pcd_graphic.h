#pragma once
#include <cstdint>
#include <vector>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads the base image (768 x 512) of a Kodak Photo-CD image or overview pack: PhotoYCC luma and
// half-resolution chroma planes, the chroma upsampled, turned upright by the pack's rotation code.
class TPCDGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;
};

// Doubles a plane of columns x rows samples (row r at r x stride) in place to 2 columns x 2 rows,
// interpolating the new samples.
void UpsamplePCDPlane(uint32_t columns, uint32_t rows, uint32_t stride, uint8_t* plane);

}  // namespace vantrel
