/*
 * Reads and writes BMP files. Reading takes a bounded prefix for the headers, checks the
 * signature, then extends the buffer only as far as the colour table and pixel data need before
 * passing them to the DIB decoder. Writing assembles the whole file in memory and sends it in one
 * write.
 */
#include "platform/graphics/bmp_file.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/byte_writer.h"
#include "platform/graphics/dib_decoder.h"
#include "platform/graphics/dib_encoder.h"
#include "platform/stream.h"

namespace vantrel {

namespace {

constexpr int64_t kFileHeaderSize = 14;
// File header, the largest info header and its masks.
constexpr int64_t kHeadersBound = kFileHeaderSize + 124 + 12;

void AppendStreamTail(TStream& stream, std::vector<uint8_t>& bytes, uint64_t wanted) {
    if (wanted <= bytes.size()) return;
    const std::vector<uint8_t> more = ReadStreamTail(stream, static_cast<int64_t>(wanted - bytes.size()));
    bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace

BitmapHandle ReadBmp(TStream& stream) {
    // Covers the file header, the largest info header and three masks (150 bytes); a shorter
    // stream yields fewer bytes, and ByteReader raises on the shortfall.
    std::vector<uint8_t> bytes = ReadStreamTail(stream, kHeadersBound);
    ByteReader headerReader(bytes);
    if (headerReader.U8("BMP file header") != 'B' || headerReader.U8("BMP file header") != 'M') {
        throw EInvalidGraphic("Not a BMP file");
    }
    headerReader.Skip(8, "BMP file header");  // file size, reserved
    const uint32_t pixelOffset = headerReader.U32("BMP file header");
    const DibHeader header = ReadDibHeader(headerReader);

    // The colour table follows the header; the pixels start where the file header says,
    // unless that offset points into the header.
    const uint64_t tableOffset = kFileHeaderSize + header.TableOffset();
    const uint64_t tableEnd = tableOffset + header.DeclaredTableEntries() * static_cast<uint64_t>(header.TableEntrySize());
    // With a table at 54 holding 256 four-byte entries, tableEnd is 1078; a pixel offset of 20
    // points into the headers, so pixels start at 1078. Sizes are 64-bit so large counts cannot
    // wrap.
    const uint64_t pixelStart = pixelOffset >= tableOffset ? pixelOffset : tableEnd;
    AppendStreamTail(stream, bytes, std::max(tableEnd, pixelStart + PixelDataBound(header)));

    ByteReader reader(bytes);
    reader.Seek(static_cast<size_t>(tableOffset), "BMP colour table");
    const std::vector<RGBQUAD> colors = ReadColorTable(reader, header);
    if (pixelStart > bytes.size()) throw EInvalidGraphic("BMP pixel offset past the end of the file");
    return DecodeDib(header, colors, std::span<const uint8_t>(bytes).subspan(static_cast<size_t>(pixelStart)));
}

void WriteBmp(TStream& stream, const DibSection& section) {
    const uint32_t pixelOffset = kFileHeaderSize + PackedDibHeaderSize(section);
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    // File size field: headers plus packed pixel bytes; the reserved field that follows is 0.
    out.U32(pixelOffset + PackedDibBitsSize(section));
    out.U32(0);
    out.U32(pixelOffset);
    WriteDibHeader(out, section);
    WriteDibBits(out, section);
    out.WriteTo(stream);
}

}  // namespace vantrel
