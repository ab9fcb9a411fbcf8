/*
 * Parses and validates DIB headers of each supported size into DibHeader, then reads the colour
 * table that follows. ReadDibHeader must run first: it leaves the reader past the header, and past
 * any masks after a 40-byte header, where ReadColorTable expects the table. PixelDataBound then
 * caps the pixel bytes the decoder may use.
 */
#include "platform/graphics/dib_header.h"

#include <algorithm>
#include <string>

#include "platform/errors.h"
#include "platform/picture_limits.h"

namespace vantrel {

bool IsSupportedHeaderSize(uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

static void ReadCoreHeader(ByteReader& reader, DibHeader& header) {
    // Core headers store 16-bit unsigned sizes, so their rows are always bottom-up; compression
    // and colorsUsed keep their defaults.
    header.width = reader.U16("bitmap header");
    header.height = reader.U16("bitmap header");
    reader.U16("bitmap header");  // planes
    header.bitCount = reader.U16("bitmap header");
}

static void ReadInfoHeader(ByteReader& reader, DibHeader& header) {
    // The size field has already been read, so the header starts four bytes back.
    const size_t start = reader.Position() - 4;
    header.width = reader.I32("bitmap header");
    header.height = reader.I32("bitmap header");
    reader.U16("bitmap header");  // planes
    header.bitCount = reader.U16("bitmap header");
    header.compression = reader.U32("bitmap header");
    header.sizeImage = reader.U32("bitmap header");
    reader.Skip(8, "bitmap header");  // resolution
    header.colorsUsed = reader.U32("bitmap header");
    reader.U32("bitmap header");  // important colours
    // Masks live inside the larger headers and follow the 40-byte one.
    const bool bitFields = header.compression == BI_BITFIELDS;
    if (header.headerSize > 40) {
        // 52-byte headers carry red, green and blue masks; 56 bytes and more add alpha.
        const size_t maskCount = header.headerSize >= 56 ? 4 : 3;
        for (size_t i = 0; i < maskCount; ++i) header.masks[i] = reader.U32("bit-field masks");
        // Seeking to the header's end passes over any fields after the masks.
        reader.Seek(start + header.headerSize, "bitmap header");
    } else if (bitFields) {
        for (size_t i = 0; i < 3; ++i) header.masks[i] = reader.U32("bit-field masks");
    }
    // Masks from larger headers are dropped unless the compression is bit fields, so they stay
    // zero for every other compression.
    if (!bitFields) header.masks = {};
}

static void Validate(const DibHeader& header) {
    const int bits = header.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        throw EInvalidGraphic("Unsupported bitmap bit count " + std::to_string(bits));
    }
    const uint32_t c = header.compression;
    const bool valid = c == BI_RGB || (c == BI_RLE8 && bits == 8) || (c == BI_RLE4 && bits == 4) ||
                       (c == BI_BITFIELDS && (bits == 16 || bits == 32));
    if (!valid) {
        throw EInvalidGraphic("Unsupported bitmap compression " + std::to_string(c) + " at " + std::to_string(bits) +
                              " bits per pixel");
    }
    if ((c == BI_RLE8 || c == BI_RLE4) && header.TopDown()) {
        throw EInvalidGraphic("Run-length bitmap with top-down rows");
    }
    // Rows() negates the height, which would overflow for INT32_MIN.
    if (header.height == INT32_MIN) throw EInvalidGraphic("Invalid bitmap height");
    RequirePictureBytes(header.width, header.Rows(), bits);
}

DibHeader ReadDibHeader(ByteReader& reader) {
    DibHeader header;
    header.headerSize = reader.U32("bitmap header");
    if (!IsSupportedHeaderSize(header.headerSize)) {
        throw EInvalidGraphic("Unsupported bitmap header size " + std::to_string(header.headerSize));
    }
    if (header.headerSize == 12) {
        ReadCoreHeader(reader, header);
    } else {
        ReadInfoHeader(reader, header);
    }
    Validate(header);
    return header;
}

uint64_t DibHeader::DeclaredTableEntries() const {
    // 4 bits with colorsUsed 0 gives 16 entries; 24 bits with colorsUsed 0 gives none.
    if (bitCount <= 8 && colorsUsed == 0) return uint64_t{1} << bitCount;
    // Core headers have no colorsUsed field, so deeper core bitmaps declare no table.
    return headerSize == 12 ? 0 : colorsUsed;
}

uint64_t DibHeader::TableOffset() const {
    // Only a 40-byte header keeps its three masks after itself, while larger headers hold them
    // inside; a 40-byte bit-field header therefore gives 52.
    const bool masksAfterHeader = headerSize == 40 && compression == BI_BITFIELDS;
    return headerSize + (masksAfterHeader ? 12 : 0);
}

std::vector<RGBQUAD> ReadColorTable(ByteReader& reader, const DibHeader& header) {
    const uint64_t declared = header.DeclaredTableEntries();
    const uint64_t tableBytes = declared * static_cast<uint64_t>(header.TableEntrySize());
    // The whole declared table must fit in the data, though only part of it may be read.
    if (declared > reader.Remaining() || tableBytes > reader.Remaining()) {
        throw EInvalidGraphic("Colour table of " + std::to_string(declared) + " entries past the end of the data");
    }
    std::vector<RGBQUAD> colors;
    if (header.bitCount <= 8) {
        // An 8-bit header declaring 300 entries needs 1200 bytes present but yields 256 colours,
        // and the reader stops after those 256. Deeper bitmaps read no entries and leave the
        // reader where it stands.
        const uint64_t used = std::min<uint64_t>(declared, uint64_t{1} << header.bitCount);
        for (uint64_t i = 0; i < used; ++i) {
            RGBQUAD entry;
            entry.rgbBlue = reader.U8("colour table");
            entry.rgbGreen = reader.U8("colour table");
            entry.rgbRed = reader.U8("colour table");
            // Core entries are three bytes; others carry a fourth, unused byte.
            if (header.TableEntrySize() == 4) reader.U8("colour table");
            colors.push_back(entry);
        }
    }
    return colors;
}

uint64_t PixelDataBound(const DibHeader& header) {
    const uint64_t rows = static_cast<uint64_t>(header.Rows());
    // For width 10 and 2 rows the bound is 2 * 10 * 2 + 2 * 2 + 2 = 46 bytes.
    if (header.compression == BI_RLE8 || header.compression == BI_RLE4) {
        // Every pixel as a run of one (two bytes), an end-of-line per row and an end mark.
        return 2 * static_cast<uint64_t>(header.width) * rows + 2 * rows + 2;
    }
    // Plain data: the padded stride times the rows.
    return static_cast<uint64_t>(DibStride(header.width, header.bitCount)) * rows;
}

}  // namespace vantrel
