#pragma once
#include <cstdint>

#include "formats/png/chunk.h"

namespace vantrel {

// Bytes of one row of w pixels and the bytes per complete pixel (at least 1) that the filters
// reach back over.
struct TRowGeometry {
    int64_t RowBytes;
    int FilterOffset;
};
TRowGeometry RowGeometryOf(uint8_t colorType, uint8_t bitDepth, int64_t width);

// The image data: all IDAT chunks of a file as one zlib stream, decoded into the bitmap after
// loading and encoded from it on saving.
class TChunkIDAT : public TChunk {
public:
    using TChunk::TChunk;
    // Decodes the rows (both interlace methods, every colour type and depth) into the bitmap.
    // Data that ends early leaves the remaining rows as they are.
    void AfterLoad() override;
    // Encodes the bitmap as non-interlaced rows of the header's layout, then writes the chunk.
    void SaveChunk(TStream& stream) override;

private:
    void EncodeImage();
};

}  // namespace vantrel
