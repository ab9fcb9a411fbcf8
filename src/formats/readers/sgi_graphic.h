#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/decoders/decoder.h"
#include "formats/graphic_qx_graphic.h"

namespace vantrel {

// Reads SGI images of one to four channels of 8 or 16 bits, plain or run-length encoded. One-
// and two-channel pictures show their first channel in grey.
class TSGIGraphic : public TGraphicQxGraphic {
public:
    static bool AcceptsStream(TStream& stream);
    bool ReadImageInfo(TStream& stream, uint32_t imageIndex) override;
    void LoadFromStream(TStream& stream) override;

private:
    // Channel c of file row r (0 the bottom row) into channel, Width samples.
    void ReadChannelRow(TStream& stream, uint32_t row, uint32_t channel, std::vector<uint8_t>& samples);
    void ReadRowTables(TStream& stream);

    std::vector<uint32_t> rowStarts_;
    std::vector<uint32_t> rowLengths_;
    std::vector<uint8_t> packed_;
    std::unique_ptr<TDecoder> decoder_;
};

}  // namespace vantrel
