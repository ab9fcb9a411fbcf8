#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/bitmap_info.h"
#include "platform/graphics/byte_reader.h"

namespace vantrel {

// The header of a device-independent bitmap as found in BMP, ICO and metafile records, any
// version (core 12, info 40, 52, 56, v4 108, v5 124 bytes), with its bit-field masks.
struct DibHeader {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;  // signed: negative for top-down rows
    uint16_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
    // Red, green, blue and alpha masks; set only for BI_BITFIELDS.
    std::array<uint32_t, 4> masks{};

    int32_t Rows() const { return height < 0 ? -height : height; }
    bool TopDown() const { return height < 0; }
    // Colour-table entries stored in the data (after the header and masks), as declared.
    uint64_t DeclaredTableEntries() const;
    // Bytes of one colour-table entry: 3 in core headers, else 4.
    int TableEntrySize() const { return headerSize == 12 ? 3 : 4; }
    // Bytes from the header's start to the colour table.
    uint64_t TableOffset() const;
};

// True for the header sizes ReadDibHeader takes.
bool IsSupportedHeaderSize(uint32_t size);

// Reads and validates a header and its masks at the reader's position: supported sizes, bit
// counts and compressions, and a picture size within the limits. The reader then stands at
// the colour table. Raises EInvalidGraphic or EPictureTooLarge.
DibHeader ReadDibHeader(ByteReader& reader);

// Reads the colour table (at most 2^bitCount entries of the declared ones, for 8 bits per
// pixel or fewer) at the reader's position; the whole declared table must lie in the data.
std::vector<RGBQUAD> ReadColorTable(ByteReader& reader, const DibHeader& header);

// Upper bound of the pixel bytes a header needs: the rows for plain data, the largest useful
// run-length data otherwise.
uint64_t PixelDataBound(const DibHeader& header);

}  // namespace vantrel
