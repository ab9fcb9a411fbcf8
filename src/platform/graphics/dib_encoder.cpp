/*
 * Serialises a DIB section as a packed DIB, header first and then rows. The size functions and
 * WriteDibHeader share TableEntries and HasBitFields, so the sizes reported match the bytes
 * written.
 */
#include "platform/graphics/dib_encoder.h"

#include <span>

namespace vantrel {

static uint32_t TableEntries(const DibSection& section) {
    const int bits = section.BitCount();
    if (bits > 8) return 0;
    const uint32_t full = 1u << bits;
    const uint32_t used = section.info.bmiHeader.biClrUsed;
    // biClrUsed is honoured only when it is set and below the full table: 8 bits with 20 used
    // gives 20, while 0 or 300 gives 256.
    return used > 0 && used < full ? used : full;
}

static bool HasBitFields(const DibSection& section) {
    return section.info.bmiHeader.biCompression == BI_BITFIELDS && section.BitCount() > 8;
}

uint32_t PackedDibHeaderSize(const DibSection& section) {
    // A full 8-bit table gives 40 + 4 * 256 = 1064 bytes; a 32-bit bit-field section gives 52.
    return 40 + (HasBitFields(section) ? 12 : 0) + 4 * TableEntries(section);
}

uint32_t PackedDibBitsSize(const DibSection& section) {
    // Stride times rows, so the last row is counted with its padding.
    return static_cast<uint32_t>(section.Stride() * section.Rows());
}

void WriteDibHeader(ByteWriter& out, const DibSection& section) {
    const BITMAPINFOHEADER& header = section.info.bmiHeader;
    const uint32_t entries = TableEntries(section);
    out.U32(40);
    out.I32(section.Width());
    out.I32(section.Rows());
    out.U16(1);
    out.U16(static_cast<uint16_t>(section.BitCount()));
    out.U32(HasBitFields(section) ? BI_BITFIELDS : BI_RGB);
    out.U32(PackedDibBitsSize(section));
    out.I32(header.biXPelsPerMeter);
    out.I32(header.biYPelsPerMeter);
    // A full table is written as 0, which readers take as 2^bits entries.
    const bool fullTable = section.BitCount() <= 8 && entries == (1u << section.BitCount());
    out.U32(fullTable ? 0 : entries);
    out.U32(0);
    // Bit-field masks sit in the first three colour slots, so all four of their bytes, the
    // reserved byte included, go out unchanged.
    const uint32_t tableWords = HasBitFields(section) ? 3 : entries;
    for (uint32_t i = 0; i < tableWords; ++i) {
        const RGBQUAD& entry = section.info.bmiColors[i];
        out.U8(entry.rgbBlue);
        out.U8(entry.rgbGreen);
        out.U8(entry.rgbRed);
        out.U8(HasBitFields(section) ? entry.rgbReserved : 0);
    }
}

void WriteDibBits(ByteWriter& out, const DibSection& section) {
    const int64_t stride = section.Stride();
    const int64_t rows = section.Rows();
    const bool topDown = section.info.bmiHeader.biHeight < 0;
    for (int64_t i = 0; i < rows; ++i) {
        // Top-down memory is read from its last row, so the output is bottom-up to match the
        // positive height written.
        const int64_t memoryRow = topDown ? rows - 1 - i : i;
        out.Bytes(std::span(section.bits).subspan(static_cast<size_t>(memoryRow * stride), static_cast<size_t>(stride)));
    }
}

}  // namespace vantrel
