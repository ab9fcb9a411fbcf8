/*
 * Tests the metafile graphic two ways: by writing a picture, reading the bytes back and drawing
 * them into bitmaps, and by loading byte images built here in the WMF, placeable WMF and EMF
 * layouts. Rendered and LoadMetafile wrap the draw and load paths. EmfRecordTypes walks an EMF one
 * record at a time. PackedDib feeds the DIB into ForeignWmf and ForeignEmf, and Placeable wraps a
 * WMF. The optional parameters of these builders each corrupt one field, so the rejection test can
 * show that malformed input raises EInvalidGraphic.
 */
#include "platform/graphics/metafile.h"

#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/byte_reader.h"
#include "platform/graphics/byte_writer.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

using test::Pixels;

using namespace test::colors;
using test::Paint;

// Draws the graphic stretched over a new width x height bitmap, so asking for a size other than
// the graphic's own exercises scaling.
Pixels Rendered(const TGraphic& graphic, int width, int height) {
    TBitmap target;
    target.SetSize(width, height);
    target.Canvas().StretchDraw(Rect(0, 0, width, height), graphic);
    return test::PixelsOf(*target.Handle());
}

TMetafile LoadMetafile(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    TMetafile metafile;
    metafile.LoadFromStream(stream);
    return metafile;
}

// The record types of an enhanced metafile, in order.
std::vector<uint32_t> EmfRecordTypes(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> types;
    ByteReader reader(bytes);
    // Each record starts with a 32-bit type and a 32-bit size counted from the record's own start,
    // so start + size lands on the next record; the walk stops only when the reader sits exactly
    // at the end.
    while (!reader.AtEnd()) {
        const size_t start = reader.Position();
        types.push_back(reader.U32("type"));
        reader.Seek(start + reader.U32("size"), "record");
    }
    return types;
}

TEST(Metafile, WritesOneBitmapRecordThatReadsAndDrawsBack) {
    const Pixels sample{3, 2, {R, G, B, W, K, Y}};
    // Both pixel formats and both metafile kinds are covered, four passes in all, and every pass
    // draws the same six-pixel picture once.
    for (const TPixelFormat format : {pf24bit, pf8bit}) {
        TBitmap picture;
        Paint(picture, sample);
        // The format is set after painting, so both the 24-bit and 8-bit sources hold the same six
        // colours.
        picture.SetPixelFormat(format);
        for (const bool enhanced : {false, true}) {
            SCOPED_TRACE(enhanced ? "EMF" : "WMF");
            TMetafile metafile;
            metafile.SetEnhanced(enhanced);
            metafile.SetSize(3, 2);
            TMetafileCanvas(metafile).Draw(0, 0, picture);
            TMemoryStream stream;
            metafile.SaveToStream(stream);
            const std::vector<uint8_t>& bytes = stream.Data();
            ByteReader header(bytes);
            if (enhanced) {
                // EMF record types 1, 81 and 14 are header, StretchDIBits and end of file, so the
                // single Draw became exactly one raster record.
                EXPECT_EQ(EmfRecordTypes(bytes), (std::vector<uint32_t>{1, 81, 14}));
                // Byte 48 of the EMF header holds the total file size in bytes: type, size, 16
                // bytes of bounds, 16 of frame, signature and version come first.
                header.Seek(48, "size");
                EXPECT_EQ(header.U32("size"), bytes.size());
            } else {
                // Written WMFs start with the placeable header key, and that header's checksum is
                // the XOR of its first ten 16-bit words.
                EXPECT_EQ(header.U32("key"), 0x9AC6CDD7u);
                uint16_t checksum = 0;
                header.Seek(0, "words");
                for (int i = 0; i < 10; ++i) checksum ^= header.U16("words");
                EXPECT_EQ(header.U16("checksum"), checksum);
            }

            const TMetafile loaded = LoadMetafile(bytes);
            EXPECT_EQ(loaded.Enhanced(), enhanced);
            EXPECT_EQ(loaded.Width(), 3);
            EXPECT_EQ(loaded.Height(), 2);
            EXPECT_EQ(loaded.Content().rasters.size(), 1u);
            EXPECT_EQ(Rendered(loaded, 3, 2), sample);
            // Doubling the width repeats each source pixel once horizontally, so R G B becomes R R
            // G G B B.
            EXPECT_EQ(Rendered(loaded, 6, 2), (Pixels{6, 2, {R, R, G, G, B, B, W, W, K, K, Y, Y}}));
        }
    }
}

// A packed 2 x 2 24-bit DIB, bottom-up: the top row red, green; the bottom row blue, white.
std::vector<uint8_t> PackedDib() {
    // A 40-byte BITMAPINFOHEADER: size 40, width 2, height 2 (positive, so rows run bottom-up),
    // one plane, 24 bits, then six zero fields.
    ByteWriter out;
    for (const uint32_t value : {40u, 2u, 2u}) out.U32(value);
    out.U16(1);
    out.U16(24);
    for (int i = 0; i < 6; ++i) out.U32(0);
    // Pixels are stored as blue, green, red, and each row of 6 bytes is padded to 8. The bottom
    // row comes first: 255,0,0 is blue and 255,255,255 is white. Then the top row: 0,0,255 is red
    // and 0,255,0 is green.
    out.Bytes(std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0});
    return out.Data();
}

// A plain Windows metafile (no placeable header): window origin (10, 10), extent 4 x 2, and
// one DIBBitBlt of the DIB at (12, 10).
std::vector<uint8_t> ForeignWmf(int recordWords = -1) {
    const std::vector<uint8_t> dib = PackedDib();
    ByteWriter out;
    // The 18-byte WMF header: memory type 1, a header of 9 words, version 0x0300, and zero size,
    // object count and largest-record fields.
    out.U16(1);
    out.U16(9);
    out.U16(0x0300);
    out.U32(0);
    out.U16(0);
    out.U32(0);
    out.U16(0);
    // 0x020B sets the window origin and 0x020C its extent. Each is a 5-word record whose
    // parameters are stored y first, then x.
    for (const auto& [function, x, y] : {std::tuple{0x020B, 10, 10}, std::tuple{0x020C, 4, 2}}) {
        out.U32(5);
        out.U16(static_cast<uint16_t>(function));
        out.I16(static_cast<int16_t>(y));
        out.I16(static_cast<int16_t>(x));
    }
    // Record size in words: 6 bytes of size and function, 4 of raster operation, 12 of
    // coordinates, plus the 56-byte DIB, giving (22 + 56) / 2 = 39. A caller's recordWords
    // replaces it to build bad sizes.
    out.U32(recordWords >= 0 ? static_cast<uint32_t>(recordWords) : static_cast<uint32_t>((6 + 4 + 12 + dib.size()) / 2));
    // 0x0940 is DIBBitBlt and 0x00CC0020 is SRCCOPY; with origin (10, 10), a destination at (12,
    // 10) puts the bitmap at column 2 of the 4 x 2 picture.
    out.U16(0x0940);
    out.U32(0x00CC0020);
    for (const int value : {0, 0, 2, 2, 10, 12}) out.I16(static_cast<int16_t>(value));  // src y, x, h, w, dest y, x
    out.Bytes(dib);
    // The 3-word record with function 0 ends the WMF.
    out.U32(3);
    out.U16(0);
    return out.Data();
}

// An enhanced metafile without reference device (sized by its bounds, 4 x 2) holding one
// StretchBlt of the DIB at (2, 0).
std::vector<uint8_t> ForeignEmf(uint32_t bitsOffset = 0, int32_t boundsLeft = 0) {
    const std::vector<uint8_t> dib = PackedDib();
    const uint32_t headerBytes = 40;
    ByteWriter out;
    // The 88-byte EMF header: type 1, size 88, bounds 0..3 by 0..1 (inclusive, so 4 x 2), an
    // all-zero frame, the " EMF" signature, version 0x10000, and ten zero fields through the
    // device and millimetre sizes.
    out.U32(1);
    out.U32(88);
    for (const int32_t value : {boundsLeft, 0, 3, 1, 0, 0, 0, 0}) out.I32(value);  // bounds, frame
    out.U32(0x464D4520);
    out.U32(0x10000);
    for (int i = 0; i < 10; ++i) out.U32(0);
    // Record 77 is StretchBlt; its fixed part runs to byte 108, where the bitmap header begins.
    out.U32(77);
    out.U32(static_cast<uint32_t>(108 + dib.size()));
    for (const int32_t value : {2, 0, 3, 1, 2, 0, 2, 2}) out.I32(value);  // bounds, dest x, y, cx, cy
    out.U32(0x00CC0020);
    out.I32(0);
    out.I32(0);
    for (int i = 0; i < 7; ++i) out.U32(0);  // transform, background
    out.U32(0);                              // usage
    out.U32(108);
    out.U32(headerBytes);
    // The bits default to right after the 40-byte header, at 108 + 40 = 148; a caller's bitsOffset
    // replaces this.
    out.U32(bitsOffset != 0 ? bitsOffset : 108 + headerBytes);
    out.U32(static_cast<uint32_t>(dib.size() - headerBytes));
    out.I32(2);
    out.I32(2);
    out.Bytes(dib);
    // The end-of-file record: type 14, size 20, no palette entries, palette offset 16, and a
    // trailing size of 20.
    for (const uint32_t value : {14u, 20u, 0u, 16u, 20u}) out.U32(value);
    return out.Data();
}

// The metafile behind a placeable header with bounds 60 x 30 units, at 1440 units per inch
// 4 x 2 pixels.
std::vector<uint8_t> Placeable(const std::vector<uint8_t>& wmf, uint16_t unitsPerInch = 1440) {
    ByteWriter out;
    uint16_t checksum = 0;
    // The key is written low word first (0xCDD7, then 0x9AC6), followed by handle 0, bounds 0, 0,
    // 60, 30, the units per inch and two reserved words; the checksum XORs all ten.
    for (const uint16_t word : {0xCDD7, 0x9AC6, 0, 0, 0, 60, 30, static_cast<int>(unitsPerInch), 0, 0}) {
        out.U16(word);
        checksum ^= word;
    }
    out.U16(checksum);
    out.Bytes(wmf);
    return out.Data();
}

// The reference device follows the palette count in the header: 20 x 10 mm of frame on a device
// of 1000 pixels per 100 mm make 200 x 100 pixels, whatever the bounds say.
TEST(Metafile, EnhancedSizeComesFromTheFrameThroughTheReferenceDevice) {
    ByteWriter out;
    out.U32(1);
    out.U32(88);
    // The frame is in hundredths of a millimetre, so 2000 x 1000 is 20 x 10 mm. Bounds of 0..9
    // would have given 10 x 10.
    for (const int32_t value : {0, 0, 9, 9, 0, 0, 2000, 1000}) out.I32(value);  // bounds, frame
    for (const uint32_t value : {0x464D4520u, 0x10000u, 108u, 2u}) out.U32(value);
    out.U16(1);
    out.U16(0);
    for (int i = 0; i < 3; ++i) out.U32(0);  // description, palette
    for (const int32_t value : {1000, 1000, 100, 100}) out.I32(value);  // device pixels, millimetres
    // Record 43 draws a rectangle; it is there only so the file has content between header and
    // end.
    for (const uint32_t value : {43u, 24u, 0u, 0u, 1u, 1u}) out.U32(value);  // a rectangle
    for (const uint32_t value : {14u, 20u, 0u, 16u, 20u}) out.U32(value);
    const TMetafile metafile = LoadMetafile(out.Data());
    EXPECT_EQ(metafile.Width(), 200);
    EXPECT_EQ(metafile.Height(), 100);
}

TEST(Metafile, PlacesTheBitmapsOfOtherWritersRecords) {
    const Pixels expected{4, 2, {K, K, R, G, K, K, B, W}};
    // The three encodings hold the same picture. The two left columns are never drawn and stay
    // black, and the DIB lands in the right two.
    for (const auto& bytes : {ForeignWmf(), Placeable(ForeignWmf()), ForeignEmf()}) {
        const TMetafile metafile = LoadMetafile(bytes);
        EXPECT_EQ(metafile.Width(), 4);
        EXPECT_EQ(metafile.Height(), 2);
        EXPECT_EQ(Rendered(metafile, 4, 2), expected);
    }
}

TEST(Metafile, RejectsHostileFilesCleanly) {
    std::vector<uint8_t> shortEmf = ForeignEmf();
    // Cutting at 100 bytes leaves only the first 12 bytes of the StretchBlt record after the
    // 88-byte header.
    shortEmf.resize(100);
    std::vector<uint8_t> hugeDib = ForeignWmf();
    // 18 header bytes, two 10-byte window records and the 22 fixed bytes of DIBBitBlt reach the
    // DIB; its width field starts 4 bytes in, and byte 7 is that field's top byte.
    hugeDib[18 + 20 + 22 + 7] = 0x40;  // width 0x40000002 in the DIB header
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"not a metafile", {1, 2, 3}},
        {"record of size zero", ForeignWmf(0)},
        {"record past the end", ForeignWmf(0x7FFFFFFF)},
        {"record cutting its bitmap short", ForeignWmf(36)},
        {"placeable header without units per inch", Placeable(ForeignWmf(), 0)},
        {"bitmap of a huge size", hugeDib},
        {"truncated enhanced metafile", shortEmf},
        {"bitmap offset past its record", ForeignEmf(0xFFFFFFF0)},
        {"bounds wider than 32 bits", ForeignEmf(0, INT32_MIN)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Every case must fail with EInvalidGraphic; the trace names which input was being loaded.
        EXPECT_THROW(LoadMetafile(bytes), EInvalidGraphic);
    }
}

TEST(Metafile, WmfCoordinatesBeyondSixteenBitsAreRefused) {
    TMetafile metafile;
    metafile.SetEnhanced(false);
    // 40000 is past 32767, the largest value a signed 16-bit WMF coordinate can hold, so saving
    // must refuse it.
    metafile.SetSize(40000, 1);
    TMemoryStream stream;
    EXPECT_THROW(metafile.SaveToStream(stream), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
