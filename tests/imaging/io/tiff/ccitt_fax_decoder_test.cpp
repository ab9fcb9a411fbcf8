/*
 * Tests the CCITT fax row decoders against the encoder. Rows are encoded in Modified Huffman,
 * Group 3 one- and two-dimensional, and Group 4, then decoded one row at a time. Each decoded row
 * is compared with its source row inverted, since the encoder's set bits are black and the
 * decoders' set bits are white. DecodeRows carries the bit position from row to row and hands the
 * two-dimensional decoders a reference row that starts all white. Further tests cover reversed bit
 * order, leading end-of-line codes, truncated data, each row's Whole flag, and arbitrary bytes.
 */
#include "imaging/io/tiff/ccitt_fax_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "coding/ccitt_encoder.h"

namespace vantrel {
namespace {

using Row = std::vector<uint8_t>;

// Rows of width pixels (1 = black) with runs of every length class: short runs, runs beyond
// 64 and, for wide rows, a run of 3000 that needs two make-up codes.
std::vector<Row> SampleRows(int32_t width) {
    std::vector<Row> rows;
    // Rows are packed most significant bit first: pixel x is bit 0x80 >> (x % 8) of byte x / 8.
    const auto bytes = static_cast<size_t>(FaxRowBytes(width));
    rows.emplace_back(bytes, 0x00);
    rows.emplace_back(bytes, 0xFF);
    Row stripes(bytes, 0x00);
    for (int32_t x = 0; x < width; ++x) {
        // Runs of 3 pixels, with an extra flip every 70 pixels that shifts the pattern's phase.
        if ((x / 3 + x / 70) % 2 == 1) stripes[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    rows.push_back(stripes);
    Row shifted(bytes, 0x00);
    for (int32_t x = 0; x < width; ++x) {
        // Black for 5 of every 15 pixels, plus the last 3000 pixels. For widths up to 3000, width
        // - 3000 is zero or negative, so every pixel is black.
        if (((x + 2) / 5) % 3 == 0 || x >= width - 3000) shifted[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    rows.push_back(shifted);
    rows.push_back(stripes);
    return rows;
}

// The decoders' rows have set bits white: the encoder's rows inverted, padding bits white.
Row Inverted(const Row& row, int32_t width) {
    Row result(row.size());
    for (size_t i = 0; i < row.size(); ++i) result[i] = static_cast<uint8_t>(~row[i]);
    // Padding bits past the width are set in the last byte. Width 9 leaves 7 of them: 0xFF >> 1 =
    // 0x7F.
    if (width % 8 != 0) result.back() |= static_cast<uint8_t>(0xFF >> (width % 8));
    return result;
}

std::vector<uint8_t> Encode(TCcittCoding coding, int32_t width, const std::vector<Row>& rows) {
    TCcittEncoder encoder(coding, width);
    for (const Row& row : rows) encoder.EncodeRow(row.data());
    encoder.Finish();
    return encoder.TakeBytes();
}

struct DecodedRows {
    std::vector<Row> rows;
    std::vector<bool> whole;
};

DecodedRows DecodeRows(TCcittCoding coding, int32_t width, const TFaxBits& bits, size_t rowCount) {
    DecodedRows decoded;
    // The reference row for the two-dimensional codings is all white before the first row.
    Row reference(static_cast<size_t>(FaxRowBytes(width)), 0xFF);
    int64_t bitPos = 0;
    for (size_t r = 0; r < rowCount; ++r) {
        Row row(reference.size());
        TFaxDecodedRow result;
        switch (coding) {
            case TCcittCoding::ModifiedHuffman: {
                // The MH decoder takes no start position. Each row gets the data from the byte
                // holding bitPos, and the offset is added back to the returned position. Capping
                // the offset at the data size turns a position past the end into an empty span.
                const auto offset = static_cast<size_t>(std::min<int64_t>(bitPos / 8, static_cast<int64_t>(bits.Data.size())));
                result = IEFaxDecodeRowMH(row, TFaxBits{bits.Data.subspan(offset), bits.FillOrder}, width);
                result.BitPosition += 8 * static_cast<int64_t>(offset);
                break;
            }
            case TCcittCoding::Group3OneD:
                result = IEFaxDecodeRow1D(row, bits, bitPos, width);
                break;
            case TCcittCoding::Group3TwoD:
            case TCcittCoding::Group4:
                // The flag tells the decoder the data are Group 3 two-dimensional rather than
                // Group 4.
                result = IEFaxDecodeRow2D(row, bits, coding == TCcittCoding::Group3TwoD, bitPos, reference, width);
                break;
        }
        // Each row starts where the previous one ended.
        bitPos = result.BitPosition;
        decoded.rows.push_back(row);
        decoded.whole.push_back(result.Whole);
    }
    return decoded;
}

std::vector<Row> Decode(TCcittCoding coding, int32_t width, const TFaxBits& bits, size_t rowCount) {
    return DecodeRows(coding, width, bits, rowCount).rows;
}

TEST(CcittFaxDecoder, DecodesWhatTheEncoderWritesInEveryCodingAndWidth) {
    for (TCcittCoding coding : {TCcittCoding::ModifiedHuffman, TCcittCoding::Group3OneD, TCcittCoding::Group3TwoD,
                                TCcittCoding::Group4}) {
        // Widths 1, 7, 9 and 17 leave padding bits in the last byte, and 1728 is the fax width.
        // 3100 is the only width here where the 3000-pixel run does not fill the whole shifted
        // row.
        for (int32_t width : {1, 7, 9, 17, 64, 1728, 3100}) {
            SCOPED_TRACE(::testing::Message() << "coding " << static_cast<int>(coding) << " width " << width);
            const std::vector<Row> rows = SampleRows(width);
            const std::vector<uint8_t> data = Encode(coding, width, rows);
            // FillOrder 1 reads each byte from its most significant bit, as the encoder writes it.
            const std::vector<Row> decoded = Decode(coding, width, TFaxBits{data, 1}, rows.size());
            for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(decoded[r], Inverted(rows[r], width)) << "row " << r;
        }
    }
}

TEST(CcittFaxDecoder, ReadsLeastSignificantBitFirstData) {
    const int32_t width = 300;
    const std::vector<Row> rows = SampleRows(width);
    std::vector<uint8_t> data = Encode(TCcittCoding::Group4, width, rows);
    for (uint8_t& byte : data) {
        uint8_t reversed = 0;
        // Reverses the bits of each byte, so FillOrder 2 has to read from the least significant
        // bit.
        for (int bit = 0; bit < 8; ++bit) reversed |= static_cast<uint8_t>(((byte >> bit) & 1) << (7 - bit));
        byte = reversed;
    }
    const std::vector<Row> decoded = Decode(TCcittCoding::Group4, width, TFaxBits{data, 2}, rows.size());
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(decoded[r], Inverted(rows[r], width));
}

TEST(CcittFaxDecoder, WhiteModifiedHuffmanRowOfFaxWidth) {
    const std::vector<uint8_t> data = Encode(TCcittCoding::ModifiedHuffman, 1728, {Row(216, 0x00)});
    Row row(216);
    // One all-white row of 1728 pixels, which is 216 bytes. The returned position has to equal
    // every bit of the data.
    EXPECT_EQ(IEFaxDecodeRowMH(row, TFaxBits{data, 1}, 1728).BitPosition, 8 * static_cast<int64_t>(data.size()));
    EXPECT_EQ(row, Row(216, 0xFF));
}

TEST(CcittFaxDecoder, OneDimensionalRowSkipsLeadingEndOfLineCodesWithFillBits) {
    // Two EOLs, the second with four fill bits, then a white run of 8 (10011) and a black
    // run of 8 (000101): 000000000001 0000000000000001 10011000101, padded.
    const std::vector<uint8_t> data = {0x00, 0x10, 0x00, 0x19, 0x8A};
    Row row(2);
    // Width 16 holds the two runs in two bytes: 8 white then 8 black, which decode to 0xFF, 0x00.
    IEFaxDecodeRow1D(row, TFaxBits{data, 1}, 0, 16);
    EXPECT_EQ(row, (Row{0xFF, 0x00}));
}

TEST(CcittFaxDecoder, TruncatedTwoDimensionalDataLeavesTheRestWhite) {
    const int32_t width = 2000;
    std::vector<Row> rows(40, Row(static_cast<size_t>(FaxRowBytes(width)), 0xAA));
    std::vector<uint8_t> data = Encode(TCcittCoding::Group4, width, rows);
    // Only the first third of the data remains. The first row still decodes, and the last row
    // comes out all white (0xFF).
    data.resize(data.size() / 3);
    const std::vector<Row> decoded = Decode(TCcittCoding::Group4, width, TFaxBits{data, 1}, rows.size());
    EXPECT_EQ(decoded.front(), Inverted(rows.front(), width));
    EXPECT_EQ(decoded.back(), Row(rows.back().size(), 0xFF));
}

// Cut anywhere, the data give whole rows only where they hold them: a row said to be whole is
// the encoded row, a longer cut holds no fewer whole rows, and the uncut data hold them all.
TEST(CcittFaxDecoder, ARowIsWholeOnlyWhenTheDataHoldAllOfIt) {
    const int32_t width = 75;
    const std::vector<Row> rows = SampleRows(width);
    for (TCcittCoding coding : {TCcittCoding::ModifiedHuffman, TCcittCoding::Group3OneD, TCcittCoding::Group3TwoD,
                                TCcittCoding::Group4}) {
        SCOPED_TRACE(::testing::Message() << "coding " << static_cast<int>(coding));
        const std::vector<uint8_t> data = Encode(coding, width, rows);
        size_t wholeBefore = 0;
        // Each prefix, from length 0 to the full size, is decoded as if the data ended there.
        for (size_t length = 0; length <= data.size(); ++length) {
            SCOPED_TRACE(length);
            const std::span<const uint8_t> cut(data.data(), length);
            const DecodedRows decoded = DecodeRows(coding, width, TFaxBits{cut, 1}, rows.size());
            size_t whole = 0;
            // Counts the leading rows marked whole and checks that each one equals its source row
            // inverted.
            while (whole < rows.size() && decoded.whole[whole]) {
                ASSERT_EQ(decoded.rows[whole], Inverted(rows[whole], width)) << "row " << whole;
                ++whole;
            }
            // The count of whole rows never falls as the cut grows.
            EXPECT_GE(whole, wholeBefore);
            wholeBefore = whole;
            if (length == data.size()) {
                EXPECT_EQ(whole, rows.size());
            }
        }
    }
}

TEST(CcittFaxDecoder, HostileDataStaysInsideItsRows) {
    std::vector<uint8_t> data(64);
    // Fixed arbitrary bytes (i * 37 + 11, wrapping at 256). Every width from 1 to 17 and every
    // coding has to return 40 rows.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
    for (int32_t width = 1; width <= 17; ++width) {
        for (TCcittCoding coding : {TCcittCoding::ModifiedHuffman, TCcittCoding::Group3OneD, TCcittCoding::Group3TwoD,
                                    TCcittCoding::Group4}) {
            const std::vector<Row> decoded = Decode(coding, width, TFaxBits{data, 1}, 40);
            EXPECT_EQ(decoded.size(), 40u);
        }
    }
}

}  // namespace
}  // namespace vantrel
