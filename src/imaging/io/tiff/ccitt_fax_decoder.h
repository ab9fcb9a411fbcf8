#pragma once
#include <cstdint>
#include <span>

namespace vantrel {

// Row decoders of the CCITT fax codings (ITU-T T.4 modified Huffman, Group 3 one- and
// two-dimensional, T.6 Group 4). Rows are packed 8 pixels per byte, most significant bit first,
// with a set bit white; a row starts white and black runs are painted into it. Decoding never
// fails: unknown bits are skipped, the end of the data reads as end-of-line codes, and a row
// whose data ends early stays white from there on and is answered as not whole. Every read
// stays inside the data, and every write inside the row's (width + 7) / 8 bytes.

// The compressed bytes of one strip or tile and the order of the bits in each byte.
struct TFaxBits {
    std::span<const uint8_t> Data;
    int32_t FillOrder = 1;  // 1: most significant bit first; any other value: least significant first

    int64_t BitCount() const { return static_cast<int64_t>(Data.size()) * 8; }
};

// Bytes of a decoded row of width pixels.
constexpr int64_t FaxRowBytes(int32_t width) { return (int64_t{width} + 7) / 8; }

// Where a decoded row ends, and whether the data held all of it.
struct TFaxDecodedRow {
    int64_t BitPosition = 0;  // after the row
    bool Whole = true;        // false when the data ended inside the row (a row cut short)
};

// One Group 3 one-dimensional row from bitPos, tolerating end-of-line codes (with fill bits)
// before it. dest holds FaxRowBytes(width) bytes.
TFaxDecodedRow IEFaxDecodeRow1D(std::span<uint8_t> dest, const TFaxBits& bits, int64_t bitPos, int32_t width);

// One modified Huffman row from the start of the data; rows start on byte boundaries, so the
// position after it is rounded up to a whole byte.
TFaxDecodedRow IEFaxDecodeRowMH(std::span<uint8_t> dest, const TFaxBits& bits, int32_t width);

// One two-dimensional row from bitPos against the reference line (the previous row, all white
// for the first row of a strip), which then receives a copy of the decoded row. In Group 3
// mode an end-of-line code may carry fill bits, and one whose tag bit is 1 opens a
// one-dimensional row.
TFaxDecodedRow IEFaxDecodeRow2D(std::span<uint8_t> dest, const TFaxBits& bits, bool group3Mode, int64_t bitPos,
                                std::span<uint8_t> referenceLine, int32_t width);

}  // namespace vantrel
