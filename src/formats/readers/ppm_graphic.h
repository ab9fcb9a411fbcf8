#pragma once
#include <cstdint>
#include <vector>

#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads portable bitmaps, greymaps and pixmaps, plain (P1 to P3) and raw (P4 to P6). Samples of
// files whose maximum is above 255 are two bytes wide and scaled to 8 bits; smaller maximums
// keep their values.
class TPPMGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    // The header: magic, width, height and (but for bitmaps) the maximum; false for one the
    // reader refuses.
    bool ReadHeader();
    uint8_t NextByte();
    // Skips white space and comments; false at the end of the data.
    bool SkipSpace();
    uint32_t NextNumber();
    uint8_t NextSample();
    void ReadRow(uint8_t* target);

    std::vector<uint8_t> data_;
    size_t at_ = 0;
    int kind_ = 0;
    uint32_t maximum_ = 1;
    int64_t leastDataBytes_ = 0;  // the fewest bytes after the header that hold the whole picture
};

}  // namespace vantrel
