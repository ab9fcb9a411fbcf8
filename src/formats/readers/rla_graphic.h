#pragma once
#include <cstdint>
#include <vector>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads Wavefront RLA and RPF files: run-length encoded channel rows of RGB with an optional
// matte, 8 or 16 bits per sample, corrected from the gamma they were made for to the display's.
class TRLAGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    // Decodes the next channel of the row at the stream's position into samples.
    void ReadChannel(TStream& stream, std::vector<uint8_t>& samples);
};

}  // namespace vantrel
