/*
 * Tests TCcittEncoder in all four codings. Encode drains the encoder after every row and again
 * after Finish, joining the pieces. Two short cases are checked against exact bytes. For several
 * widths, FaxTiff wraps the SamplePicture rows in a one-page little-endian TIFF, and the libtiff
 * oracle decodes it back row by row.
 */
#include "coding/ccitt_encoder.h"

#include <gtest/gtest.h>

#include "coding/bit_rows.h"
#include "coding/little_endian.h"
#include "coding/tiff_directory_writer.h"
#include "support/oracles/libtiff_oracle.h"

namespace vantrel {
namespace {

using Rows = std::vector<std::vector<uint8_t>>;

std::vector<uint8_t> Encode(TCcittCoding coding, int32_t width, const Rows& rows) {
    TCcittEncoder encoder(coding, width);
    std::vector<uint8_t> out;
    for (const auto& row : rows) {
        encoder.EncodeRow(row.data());
        // Taking the bytes between rows, not only at the end, checks that pieces taken mid-stream
        // join into a strip libtiff still decodes.
        const auto bytes = encoder.TakeBytes();
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    encoder.Finish();
    const auto tail = encoder.TakeBytes();
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// A one-page fax TIFF around the coded strip, for libtiff to decode.
std::vector<uint8_t> FaxTiff(TCcittCoding coding, int32_t width, const Rows& rows) {
    TMemoryStream stream;
    // "II" and 42 make a little-endian TIFF header; the directory offset in bytes 4 to 7 stays
    // zero until it is patched below.
    const uint8_t header[8] = {'I', 'I', 42, 0, 0, 0, 0, 0};
    stream.WriteBuffer(header, sizeof header);
    TTiffDirectoryWriter directory(stream, 0);
    // The strip is written first, just after the header, and its offset becomes tag 273.
    const uint32_t stripStart = directory.CurrentOffset();
    const auto strip = Encode(coding, width, rows);
    directory.WriteBytes(strip.data(), static_cast<int64_t>(strip.size()));
    // TIFF compression 2 is modified Huffman, 3 is group 3 and 4 is group 4; for group 3, tag 292
    // sets bit 0 for two-dimensional coding.
    const uint16_t compression = coding == TCcittCoding::ModifiedHuffman ? 2 : coding == TCcittCoding::Group4 ? 4 : 3;
    directory.AddLong(256, static_cast<uint32_t>(width));
    directory.AddLong(257, static_cast<uint32_t>(rows.size()));
    directory.AddShort(258, 1);
    directory.AddShort(259, compression);
    // Photometric value 0 makes 0 white, which matches the encoder's rows, where 1 is black.
    directory.AddShort(262, 0);
    directory.AddLong(273, stripStart);
    directory.AddShort(277, 1);
    directory.AddLong(278, static_cast<uint32_t>(rows.size()));
    directory.AddLong(279, static_cast<uint32_t>(strip.size()));
    if (compression == 3) directory.AddLong(292, coding == TCcittCoding::Group3TwoD ? 1 : 0);
    const uint32_t offset = directory.Write(0);
    EXPECT_FALSE(directory.Failed);
    // Write returns the directory's offset, which is stored at byte 4 so that readers find the
    // directory.
    stream.SetPosition(4);
    uint8_t pointer[4];
    PutLE32(pointer, offset);
    stream.WriteBuffer(pointer, 4);
    return stream.Data();
}

// Rows of runs from a fixed sequence: long and short runs, single pixels, repeated and shifted
// rows, so that every mode of the two-dimensional coding is met.
Rows SamplePicture(int32_t width) {
    const size_t rowBytes = static_cast<size_t>((width + 7) / 8);
    Rows rows;
    rows.emplace_back(rowBytes, 0x00);                   // white
    rows.emplace_back(rowBytes, 0xFF);                   // black
    rows.emplace_back(rowBytes, 0x55);                   // alternating pixels, from white
    uint32_t seed = 7;
    for (int r = 0; r < 12; ++r) {
        std::vector<uint8_t> row(rowBytes, 0);
        bool black = r % 2 == 1;
        for (int32_t x = 0; x < width;) {
            // The linear congruential step makes the picture identical on every run.
            seed = seed * 1103515245u + 12345u;
            // Runs go from 1 up to the limit: up to 3000 in rows 0 to 3, past the 2560 make-up
            // code; up to 70 in rows 4 to 7; and up to 5 in rows 8 to 11, which gives single
            // pixels.
            const int32_t limit = r < 4 ? 3000 : r < 8 ? 70 : 5;
            const int32_t run = 1 + static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(limit));
            for (int32_t i = x; i < std::min(width, x + run); ++i) SetBitInRow(row.data(), i, black);
            x += run;
            black = !black;
        }
        rows.push_back(row);
        rows.push_back(row);  // the same again: all vertical 0
        std::vector<uint8_t> shifted(rowBytes, 0);
        // Shifting right by two leaves the first two pixels white and drops the last two pixels.
        for (int32_t x = 0; x + 2 < width; ++x) SetBitInRow(shifted.data(), x + 2, GetBitInRow(row.data(), x));
        rows.push_back(shifted);
    }
    // Decoders leave the bits past the width clear.
    for (auto& row : rows) {
        // Rows are compared as whole bytes, so the padding bits past the width must match what
        // libtiff returns.
        for (int32_t x = width; x < static_cast<int32_t>(rowBytes * 8); ++x) SetBitInRow(row.data(), x, false);
    }
    return rows;
}

TEST(CcittEncoder, WhiteRowOf1728InModifiedHuffman) {
    // White make-up 1728 (010011011), white terminating 0 (00110101), zero bits to the byte.
    const Rows rows{std::vector<uint8_t>(216, 0)};
    // The 17 bits 010011011 00110101 pad to 01001101 10011010 10000000, which is 0x4D, 0x9A, 0x80.
    EXPECT_EQ(Encode(TCcittCoding::ModifiedHuffman, 1728, rows), (std::vector<uint8_t>{0x4D, 0x9A, 0x80}));
}

TEST(CcittEncoder, Group4StripEndsWithTwoEndOfLineCodes) {
    // One white row codes as V0 (1); then 000000000001 twice and zero bits to the byte.
    const Rows rows{std::vector<uint8_t>(2, 0)};
    // The 25 bits (1, then EOL, then EOL) pad to 0x80, 0x08, 0x00, 0x80, with the second EOL's one
    // alone in the last byte.
    EXPECT_EQ(Encode(TCcittCoding::Group4, 16, rows), (std::vector<uint8_t>{0x80, 0x08, 0x00, 0x80}));
}

TEST(CcittEncoder, EveryCodingDecodesWithLibtiff) {
    const struct {
        TCcittCoding coding;
        const char* name;
    } codings[] = {{TCcittCoding::ModifiedHuffman, "modified Huffman"},
                   {TCcittCoding::Group3OneD, "group 3"},
                   {TCcittCoding::Group3TwoD, "group 3 two-dimensional"},
                   {TCcittCoding::Group4, "group 4"}};
    // Widths 1 and 13 leave padding bits in the last byte, and width 6000 allows runs past 2560.
    for (int32_t width : {1, 13, 1728, 6000}) {
        const Rows rows = SamplePicture(width);
        for (const auto& c : codings) {
            testing::TMemoryTiff tiff(FaxTiff(c.coding, width, rows));
            const auto page = tiff.Page(0);
            ASSERT_TRUE(page.has_value()) << c.name << " width " << width;
            ASSERT_EQ(page->rows.size(), rows.size());
            for (size_t y = 0; y < rows.size(); ++y) {
                ASSERT_EQ(page->rows[y], rows[y]) << c.name << " width " << width << " row " << y;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel
