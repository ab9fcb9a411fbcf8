/*
 * Tests BMP reading and writing. Files written by ImageMagick are decoded and compared with what
 * netpbm reads from them, and files we write are read back by those tools. These tests are skipped
 * through VANTREL_REQUIRE_ORACLE when the tools are absent. MakeBmp builds files by hand to cover
 * run-length data, row orders, and malformed headers, tables and data that must raise
 * EInvalidGraphic. The last test uses FullStream and a real folder to check that failed writes
 * raise errors and leave an existing file unchanged.
 */
#include "platform/graphics/bmp_file.h"

#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/byte_writer.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

using test::Pixels;

// 7 x 5 (odd width: every depth pads its rows) in six colours.
Pixels SamplePicture() {
    // Index (x + 2y) % 6 shifts the colours by two on each row, so no two neighbouring rows are
    // alike.
    const PlatformColor colors[] = {RGB(255, 0, 0), RGB(0, 255, 0),  RGB(0, 0, 255),
                                    RGB(10, 20, 30), RGB(255, 255, 255), RGB(0, 0, 0)};
    Pixels pixels{7, 5, {}};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) pixels.colors.push_back(colors[(x + 2 * y) % 6]);
    }
    return pixels;
}

// The stream reads the caller's vector in place, so the vector must outlive the read.
BitmapHandle ReadBytes(const std::vector<uint8_t>& bytes) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    return ReadBmp(stream);
}

struct ForeignBmp {
    const char* options;  // ImageMagick output options and format prefix
    int bitCountKept;
};

// ImageMagick writes the files, netpbm reads them for the expected pixels. (ImageMagick's
// run-length encoder writes rows one pixel too long at odd widths, so run-length data is
// checked with files made by hand below.)
TEST(BmpFile, ReadsWhatAnIndependentEncoderWrites) {
    VANTREL_REQUIRE_ORACLE(test::HasTool("convert") && test::HasTool("bmptopnm") && test::HasTool("ppmtoppm"),
                           "ImageMagick or netpbm");
    const ForeignBmp cases[] = {
        {"-type truecolor bmp3", 24},                      // info header, 24 bits
        {"-type palette bmp3", 4},                          // 16-entry table
        {"bmp2", 24},                                       // core header
        {"-type palette bmp2", 4},                          // core header, 3-byte table
        {"-monochrome bmp", 1},                             // v4 header, 1 bit
        {"-alpha on bmp", 32},                              // v5 header, 8-8-8-8 bit fields
        {"-define bmp:subtype=RGB565 bmp", 16},             // 5-6-5 bit fields
        {"-define bmp:subtype=RGB555 bmp", 16},             // 5-5-5 bit fields
        {"-alpha on -define bmp:subtype=ARGB4444 bmp", 32}, // unusual fields, widened
    };
    test::TempFolder folder;
    test::WritePpm(folder / "source.ppm", SamplePicture());
    for (const ForeignBmp& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string options = c.options;
        const size_t split = options.rfind(' ');
        const std::string prefix = split == std::string::npos ? options : options.substr(split + 1);
        const std::string flags = split == std::string::npos ? "" : options.substr(0, split);
        const auto bmp = folder / "foreign.bmp";
        ASSERT_TRUE(test::RunTool("convert " + (folder / "source.ppm").string() + " " + flags + " " + prefix + ":" +
                                  bmp.string()));
        ASSERT_TRUE(test::RunTool("bmptopnm " + bmp.string() + " | ppmtoppm > " + (folder / "oracle.ppm").string()));

        const BitmapHandle section = ReadBytes(test::ReadFileBytes(bmp));
        // bitCountKept is the depth the reader keeps; the 4-4-4-4 fields are widened to 32 bits.
        EXPECT_EQ(section->BitCount(), c.bitCountKept);
        EXPECT_EQ(test::PixelsOf(*section), test::ReadPpm(folder / "oracle.ppm"));
    }
}

TEST(BmpFile, AnIndependentDecoderReadsWhatWeWrite) {
    VANTREL_REQUIRE_ORACLE(test::HasTool("convert") && test::HasTool("bmptopnm") && test::HasTool("ppmtoppm"),
                           "ImageMagick or netpbm");
    // netpbm's reader misplaces the masks after a 40-byte header, so 5-6-5 goes to ImageMagick.
    const std::string netpbm = "bmptopnm {in} | ppmtoppm > {out}";
    const std::string imageMagick = "convert {in} ppm:{out}";
    const std::pair<TPixelFormat, std::string> cases[] = {
        {pf1bit, netpbm},  {pf4bit, netpbm},       {pf8bit, netpbm}, {pf15bit, netpbm},
        {pf16bit, imageMagick}, {pf24bit, netpbm}, {pf32bit, netpbm}};
    test::TempFolder folder;
    const Pixels sample = SamplePicture();
    // Each format is saved and read back by the oracle. It is compared with our own pixels after
    // conversion, not with the sample, because lower depths change colours.
    for (const auto& [format, oracle] : cases) {
        SCOPED_TRACE(static_cast<int>(format));
        TBitmap bitmap;
        test::Paint(bitmap, sample);
        bitmap.SetPixelFormat(format);
        const auto bmp = folder / "ours.bmp";
        bitmap.SaveToFile(bmp);
        std::string command = oracle;
        // Replaces only the first placeholder, so each command template must contain {in} and
        // {out} once.
        command.replace(command.find("{in}"), 4, bmp.string());
        command.replace(command.find("{out}"), 5, (folder / "oracle.ppm").string());
        ASSERT_TRUE(test::RunTool(command));
        EXPECT_EQ(test::PixelsOf(*bitmap.Handle()), test::ReadPpm(folder / "oracle.ppm"));
    }
}

// A BMP file with a 40-byte header; the pixel offset follows the table unless given.
std::vector<uint8_t> MakeBmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                             const std::vector<uint32_t>& table, const std::vector<uint8_t>& pixels,
                             int64_t colorsUsed = -1, int64_t pixelOffset = -1) {
    ByteWriter out;
    // Without an override, the offset is 14 (file header) + 40 (info header) + 4 per table entry,
    // so four entries give 70.
    const uint32_t offset = pixelOffset >= 0 ? static_cast<uint32_t>(pixelOffset)
                                             : static_cast<uint32_t>(14 + 40 + 4 * table.size());
    out.U8('B');
    out.U8('M');
    // The file-size field is the offset plus the pixel bytes.
    out.U32(static_cast<uint32_t>(offset + pixels.size()));
    out.U32(0);
    out.U32(offset);
    out.U32(40);
    out.I32(width);
    out.I32(height);
    // One plane, then the depth and compression.
    out.U16(1);
    out.U16(bits);
    out.U32(compression);
    // The image-size field, followed by two zero resolution fields.
    out.U32(static_cast<uint32_t>(pixels.size()));
    out.U32(0);
    out.U32(0);
    // Defaults to the table's length; a caller can claim more entries, such as 0xFFFFFFFF, than
    // the file holds.
    out.U32(static_cast<uint32_t>(colorsUsed >= 0 ? colorsUsed : static_cast<int64_t>(table.size())));
    out.U32(0);
    for (const uint32_t entry : table) out.U32(entry);
    out.Bytes(pixels);
    return out.Data();
}

// Four entries as 0x00RRGGBB words: black, red, green, blue.
const std::vector<uint32_t> kFourColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
using namespace test::colors;

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> file;
    Pixels expected;
};

TEST(BmpFile, DecodesRunsDeltasAndRowOrders) {
    // For the first case (bottom-up): run 2x1 gives the bottom row R R. The literal 2,3,1 with its
    // pad byte fits only G B before the row ends. 0,0 ends the line. The delta 0,2,1,1 moves to
    // column 1 of the top row, where a run of 5 green is cut after three pixels. 0,1 ends the
    // bitmap.
    const DecodeCase cases[] = {
        {"RLE8: run, literal cut at the row's end, end of line, delta, run past the edge",
         MakeBmp(4, 3, 8, BI_RLE8, kFourColors,
                 {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 5, 2, 0, 1}),
         {4, 3, {K, G, G, G, /**/ K, K, K, K, /**/ R, R, G, B}}},
        {"RLE4: nibbles alternate, an odd literal starts mid-byte, padding skipped",
         MakeBmp(6, 1, 4, BI_RLE4, kFourColors, {3, 0x12, 0, 3, 0x31, 0x20, 0, 1}),
         {6, 1, {R, G, R, B, R, G}}},
        {"RLE8 without an end mark keeps what was decoded", MakeBmp(2, 1, 8, BI_RLE8, kFourColors, {2, 3}),
         {2, 1, {B, B}}},
        {"top-down 24-bit rows", MakeBmp(1, -2, 24, BI_RGB, {}, {0, 0, 255, 0, 0, 255, 0, 0}), {1, 2, {R, G}}},
        {"colour table shorter than the depth: missing entries are black",
         MakeBmp(2, 1, 8, BI_RGB, {0x0000FF}, {0, 9, 0, 0}, 1), {2, 1, {B, K}}},
        {"last row without its padding", MakeBmp(1, 1, 24, BI_RGB, {}, {255, 0, 0}), {1, 1, {B}}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BitmapHandle section = ReadBytes(c.file);
        EXPECT_EQ(test::PixelsOf(*section), c.expected);
    }
}

TEST(BmpFile, RejectsHostileFilesCleanly) {
    std::vector<uint8_t> truncatedHeader = MakeBmp(2, 2, 24, BI_RGB, {}, std::vector<uint8_t>(16));
    // 30 bytes keep the 14-byte file header and cut the 40-byte info header after 16 bytes.
    truncatedHeader.resize(30);
    std::vector<uint8_t> badHeaderSize = MakeBmp(2, 2, 24, BI_RGB, {}, std::vector<uint8_t>(16));
    // Byte 14 is the low byte of the header-size field, which turns 40 into an unknown 41.
    badHeaderSize[14] = 41;
    // Each file must raise EInvalidGraphic rather than return a section or fail in some other way.
    const DecodeCase cases[] = {
        {"not a BMP", {'P', '6', 0, 0}, {}},
        {"empty", {}, {}},
        {"truncated header", truncatedHeader, {}},
        {"unknown header size", badHeaderSize, {}},
        {"huge size", MakeBmp(1 << 30, 1 << 30, 24, BI_RGB, {}, {}), {}},
        {"zero width", MakeBmp(0, 5, 24, BI_RGB, {}, {}), {}},
        {"height of INT32_MIN", MakeBmp(1, INT32_MIN, 24, BI_RGB, {}, {}), {}},
        {"bit count 7", MakeBmp(1, 1, 7, BI_RGB, {}, {0, 0, 0, 0}), {}},
        {"RLE8 at 24 bits", MakeBmp(1, 1, 24, BI_RLE8, {}, {0, 1}), {}},
        {"top-down RLE", MakeBmp(1, -1, 8, BI_RLE8, kFourColors, {0, 1}), {}},
        {"colour-table count past the file", MakeBmp(1, 1, 8, BI_RGB, kFourColors, {0, 0, 0, 0}, 0xFFFFFFFF), {}},
        {"colour table cut short", MakeBmp(1, 1, 8, BI_RGB, kFourColors, {}, 200), {}},
        {"pixel offset past the file", MakeBmp(1, 1, 24, BI_RGB, {}, {0, 0, 0, 0}, -1, 0x7FFFFFFF), {}},
        {"rows missing", MakeBmp(2, 3, 24, BI_RGB, {}, std::vector<uint8_t>(16)), {}},
        {"RLE literal past the data", MakeBmp(4, 1, 8, BI_RLE8, kFourColors, {0, 4, 1, 2}), {}},
        {"RLE delta without its offsets", MakeBmp(4, 1, 8, BI_RLE8, kFourColors, {0, 2, 1}), {}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadBytes(c.file), EInvalidGraphic);
    }
}

TEST(BmpFile, RunsAndDeltasFarPastTheEdgeAreCut) {
    std::vector<uint8_t> runs;
    // Each group is a 255-pixel red run followed by a 255-pixel move right, both far past a
    // 3-pixel row, so only the bottom row's three pixels are painted.
    for (int i = 0; i < 1000; ++i) runs.insert(runs.end(), {255, 1, 0, 2, 255, 0});  // runs and right moves
    runs.insert(runs.end(), {0, 2, 0, 255, 9, 3});  // a delta below the last row ends decoding
    const BitmapHandle section = ReadBytes(MakeBmp(3, 2, 8, BI_RLE8, kFourColors, runs));
    EXPECT_EQ(test::PixelsOf(*section), (Pixels{3, 2, {K, K, K, R, R, R}}));
}

// A stream that takes at most `room` bytes.
class FullStream : public TMemoryStream {
public:
    explicit FullStream(int64_t room) : room_(room) {}
    int64_t Write(const void* buffer, int64_t count) override {
        // Accepts only what still fits, and 0 once full, so the writer must notice short writes.
        const int64_t n = std::min(count, room_ - Size());
        return n > 0 ? TMemoryStream::Write(buffer, n) : 0;
    }

private:
    int64_t room_;
};

TEST(BmpFile, FailedWritesRaiseAndLeaveAnExistingFileAlone) {
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    FullStream full(30);
    // A 4x4 bitmap needs more than 30 bytes, so saving it raises EWriteError.
    EXPECT_THROW(bitmap.SaveToStream(full), EWriteError);

    test::TempFolder folder;
    EXPECT_THROW(bitmap.SaveToFile(folder / "missing" / "x.bmp"), EFCreateError);
    const auto existing = folder / "existing.bmp";
    bitmap.SaveToFile(existing);
    const std::vector<uint8_t> before = test::ReadFileBytes(existing);
    // Saving an empty bitmap raises an error, and the existing file's bytes and the folder's
    // single entry must stay as they were.
    EXPECT_THROW(TBitmap().SaveToFile(existing), EInvalidGraphicOperation);
    EXPECT_EQ(test::ReadFileBytes(existing), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / ""), {}), 1);
}

}  // namespace
}  // namespace vantrel
