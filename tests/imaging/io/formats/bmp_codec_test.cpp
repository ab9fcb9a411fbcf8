/*
 * Tests the BMP codec in two ways: the run-length row encoders are called directly, and the writer
 * and reader run through a TZozozUdIO component that saves and loads files in a temporary folder.
 * Reading tests build files byte by byte with MakeBmp and patch single header fields. Writing
 * tests check fields at fixed offsets of the saved file. Two tests compare against ImageMagick or
 * netpbm, guarded by VANTREL_REQUIRE_ORACLE on those tools. Save and load settings go through
 * io_.Params(), set before the call they affect.
 */
#include "imaging/io/formats/ie_bmp_codec.h"

#include <gtest/gtest.h>

#include "coding/little_endian.h"
#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/formats/ie_bmp_rle.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// Each test gets a fresh fixture. Within a test, io_ is reused and both helpers overwrite the same
// file names on every call.
class BmpCodecTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    // Saves the component's picture as BMP and reads the file back.
    Bytes SaveBytes() {
        // The EXPECT below only records a failure, so the bytes are still read and returned after
        // an aborted save.
        io_.SaveToFile(Path("out.bmp").string());
        EXPECT_FALSE(io_.Aborting);
        return ReadBytes(Path("out.bmp"));
    }
    void LoadBytes(const Bytes& bytes) {
        WriteBytes(Path("in.bmp"), bytes);
        // Aborting is left for the caller to check.
        io_.LoadFromFile(Path("in.bmp").string());
    }

    TempFolder folder_;
    TZozozUdIO io_;
};

// A bottom-up BMP with an info header: the given pixel bytes (rows already padded) and table.
Bytes MakeBmp(int width, int height, int bitCount, const Bytes& table, const Bytes& pixels, uint32_t compression = 0,
              uint32_t pixelsPerMetre = 2835) {
    // The layout is a 14-byte file header (signature, total size, reserved, pixel offset) and then
    // the 40-byte info header. A positive height stores the bottom row first. Example: a 2-entry
    // table and 4 pixel bytes give offset 14+40+8 = 62 and size 66.
    Bytes out{'B', 'M'};
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(table.size());
    AppendLE32(out, offset + static_cast<uint32_t>(pixels.size()));
    AppendLE32(out, 0);
    AppendLE32(out, offset);
    for (uint32_t v : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) AppendLE32(out, v);
    AppendLE16(out, 1);
    AppendLE16(out, static_cast<uint16_t>(bitCount));
    // The fields are compression, image size 0, horizontal and vertical pixels per metre, colours
    // used (table bytes / 4) and important colours 0. The default 2835 per metre matches 72 dpi.
    for (uint32_t v : {compression, 0u, pixelsPerMetre, pixelsPerMetre, static_cast<uint32_t>(table.size() / 4), 0u}) {
        AppendLE32(out, v);
    }
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

TEST(BmpRleTest, RowsCodeAsTheFormatSays) {
    struct Case {
        const char* name;
        bool fourBits;
        Bytes indices;
        Bytes expected;
    };
    // 300 equal indices exceed a one-byte count, so RLE8 splits them into runs of 255 and 45,
    // followed by the end-of-line pair 0,0.
    const Bytes run300(300, 7);
    Bytes expected300{255, 7, 45, 7, 0, 0};
    // A literal starts with 0 and a count and is padded to an even length: five 4-bit indices take
    // 3 bytes plus one pad. Two different 4-bit indices become a run of count 2 with alternating
    // nibbles 0x12, as a literal needs at least three.
    const std::vector<Case> cases{
        {"rle4 literal of three", true, {1, 2, 3}, {0, 3, 0x12, 0x30, 0, 0}},
        {"rle4 literal of five", true, {1, 2, 3, 4, 5}, {0, 5, 0x12, 0x34, 0x50, 0, 0, 0}},
        {"rle4 run", true, {9, 9, 9, 9}, {4, 0x99, 0, 0}},
        {"rle4 pair", true, {1, 2}, {2, 0x12, 0, 0}},
        {"rle8 run of 300", false, run300, expected300},
        {"rle8 single then run", false, {5, 6, 6}, {1, 5, 2, 6, 0, 0}},
        {"rle8 literal of three", false, {1, 2, 3}, {0, 3, 1, 2, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes out;
        // out starts empty, so the returned count must equal every byte written.
        const int64_t n = c.fourBits ? IEEncodeRLE4Row(c.indices, out) : IEEncodeRLE8Row(c.indices, out);
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(n, static_cast<int64_t>(out.size())) << c.name;
    }
}

TEST_F(BmpCodecTest, HeaderFieldsFollowTheBitCount) {
    struct Case {
        int bitsPerSample, samplesPerPixel;
        uint16_t bitCount;
        uint32_t important;
    };
    // The same 5x3 picture is saved three times at different depths; only Params change between
    // passes.
    io_.IEBitmap()->Allocate(5, 3, ie24RGB);
    io_.IEBitmap()->Fill(0x336699);
    io_.Params().SetDpiX(72);
    io_.Params().SetDpiY(72);
    // Important colours are 2 to the power of the bit count: 16 for 4 bits, 256 for 8 and 16777216
    // for 24.
    for (const Case c : {Case{4, 1, 4, 16}, Case{8, 1, 8, 256}, Case{8, 3, 24, 16777216}}) {
        io_.Params().BitsPerSample = c.bitsPerSample;
        io_.Params().SamplesPerPixel = c.samplesPerPixel;
        const Bytes file = SaveBytes();
        // Offsets in the file: 2 is the file size, 28 the bit count, 38 horizontal pixels per
        // metre and 50 important colours.
        EXPECT_EQ(GetLE16(&file[28]), c.bitCount);
        EXPECT_EQ(GetLE32(&file[50]), c.important);
        EXPECT_EQ(GetLE32(&file[38]), 2835u) << "72 dpi";
        EXPECT_EQ(GetLE32(&file[2]), file.size());
    }
}

TEST_F(BmpCodecTest, CoreHeaderWritesTriplesAndNoRunLength) {
    io_.IEBitmap()->Allocate(4, 2, ie24RGB);
    io_.IEBitmap()->Fill(0xFF0000);
    io_.Params().BitsPerSample = 4;
    io_.Params().SamplesPerPixel = 1;
    // Version 2 selects the 12-byte core header, whose palette entries are three bytes instead of
    // four.
    io_.Params().BmpHeaderVersion = 2;
    io_.Params().BmpCompression = 1;
    const Bytes file = SaveBytes();
    EXPECT_EQ(GetLE32(&file[14]), 12u);
    // The size leaves no room for run-length data. Two rows of four 4-bit pixels are 2 bytes each,
    // padded to 4, giving 8 uncompressed bytes despite BmpCompression = 1.
    EXPECT_EQ(GetLE32(&file[10]), 14u + 12 + 16 * 3);
    EXPECT_EQ(file.size(), 14u + 12 + 16 * 3 + 2 * 4);
}

TEST_F(BmpCodecTest, ResolutionAndPaletteRulesOnLoading) {
    // 1-bit white, black inverts; red, blue keeps its colours; index past the table is clamped.
    LoadBytes(MakeBmp(2, 1, 1, {255, 255, 255, 0, 0, 0, 0, 0}, {0x80, 0, 0, 0}));
    // 0x80 sets only the first pixel's bit. Pixel 0 therefore takes entry 1 (black) and pixel 1
    // entry 0 (white), and the result is still ie1g.
    ASSERT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetPixelFormat(), ie1g);
    EXPECT_EQ(io_.IEBitmap()->GetPixelRGB(0, 0), (TBGRPixel{0, 0, 0}));
    EXPECT_EQ(io_.IEBitmap()->GetPixelRGB(1, 0), (TBGRPixel{255, 255, 255}));
    // The default 2835 pixels per metre loads as 72 dpi.
    EXPECT_EQ(io_.Params().DpiX, 72);

    // Table bytes are blue, green, red, so entry 0 here is red and entry 1 blue. A 1-bit table
    // that is not white and black keeps its colours.
    LoadBytes(MakeBmp(2, 1, 1, {0, 0, 255, 0, 255, 0, 0, 0}, {0x80, 0, 0, 0}));
    EXPECT_EQ(io_.IEBitmap()->GetPixelRGB(0, 0), (TBGRPixel{255, 0, 0}));
    EXPECT_EQ(io_.IEBitmap()->GetPixelRGB(1, 0), (TBGRPixel{0, 0, 255}));

    // Index 200 with a 2-entry table reads as the last entry, {40,50,60}, the same as index 1.
    LoadBytes(MakeBmp(2, 1, 8, {10, 20, 30, 0, 40, 50, 60, 0}, {1, 200, 0, 0}));
    EXPECT_EQ(io_.IEBitmap()->GetPixelRGB(0, 0), (TBGRPixel{40, 50, 60}));
    EXPECT_EQ(io_.IEBitmap()->GetPixelRGB(1, 0), (TBGRPixel{40, 50, 60}));
}

TEST_F(BmpCodecTest, AlphaIsKeptOnlyWhenItSaysSomething) {
    io_.Params().BmpAlphaChannel = true;
    // A uniform alpha of 0 or 255 carries nothing, so no alpha channel is kept even with
    // BmpAlphaChannel set.
    for (uint8_t alpha : {0, 255}) {
        LoadBytes(MakeBmp(1, 1, 32, {}, {1, 2, 3, alpha}));
        EXPECT_FALSE(io_.IEBitmap()->HasAlphaChannel()) << int{alpha};
    }
    // Top-down rows: the alpha lands on the same rows as the colours.
    Bytes file = MakeBmp(1, 2, 32, {}, {1, 2, 3, 10, 4, 5, 6, 200});
    // Offset 22 is the height. -2 makes rows top-down, so the first stored pixel is row 0, with
    // alpha 10.
    PutLE32(&file[22], static_cast<uint32_t>(-2));
    io_.Params().BmpAlphaChannel = true;
    LoadBytes(file);
    ASSERT_TRUE(io_.IEBitmap()->HasAlphaChannel());
    EXPECT_EQ(io_.IEBitmap()->GetPixel24(0, 0), (TBGRPixel{1, 2, 3}));
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(0, 0), 10);
    EXPECT_EQ(io_.IEBitmap()->GetAlpha(0, 1), 200);
}

TEST_F(BmpCodecTest, BrokenFilesAbortOrKeepWhatTheyHold) {
    LoadBytes({'B', 'X', 0, 0});
    EXPECT_TRUE(io_.Aborting);
    Bytes file = MakeBmp(4, 4, 24, {}, Bytes(48, 0x7F));
    // Offset 18 is the width; 0x7FFFFFFF exceeds the reader's size limits.
    PutLE32(&file[18], 0x7FFFFFFF);
    LoadBytes(file);
    EXPECT_TRUE(io_.Aborting) << "size beyond the limits";
    // A 2x2 24-bit picture needs two rows of 6 bytes, each padded to 8. Only 8 bytes are given,
    // which is the bottom row (y = 1) in this bottom-up layout.
    file = MakeBmp(2, 2, 24, {}, {9, 9, 9, 9, 9, 9, 0, 0});
    LoadBytes(file);
    EXPECT_FALSE(io_.Aborting);
    EXPECT_EQ(io_.IEBitmap()->GetPixel24(0, 1), (TBGRPixel{9, 9, 9}));
    EXPECT_EQ(io_.IEBitmap()->GetPixel24(0, 0), (TBGRPixel{0, 0, 0})) << "the missing row stays black";
}

// ImageMagick's BMP flavours load with the pixels ImageMagick decodes from them.
TEST_F(BmpCodecTest, LoadsWhatImageMagickWrites) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick(), "ImageMagick");
    // Each pair is ImageMagick options and a prefix naming the BMP variant. The flavours cover
    // run-length 8-bit, palettes of 200 and 12 colours, bilevel, 16-bit RGB565 and RGB555, and
    // alpha.
    const std::vector<std::pair<std::string, std::string>> flavours{
        {"", "bmp3:"}, {"", "bmp:"}, {"-colors 200 -compress RLE", "bmp3:"}, {"-colors 200", "bmp3:"},
        {"-colors 12", "bmp3:"}, {"-monochrome", "bmp3:"}, {"-define bmp:subtype=RGB565", "bmp:"},
        {"-define bmp:subtype=RGB555", "bmp:"}, {"-alpha set", "bmp:"}, {"", "bmp2:"}};
    for (const auto& [options, prefix] : flavours) {
        // Every flavour overwrites im.bmp, and the expected pixels come from decoding that same
        // file, not from the scene.
        const std::filesystem::path file = Path("im.bmp");
        ASSERT_TRUE(MakeWithImageMagick(options, prefix, file, folder_.Path())) << options << prefix;
        io_.LoadFromFile(file.string());
        ASSERT_FALSE(io_.Aborting) << options << prefix;
        const auto expected = DecodeWithImageMagick(file, folder_.Path());
        ASSERT_TRUE(expected) << options << prefix;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *expected), "") << options << prefix;
    }
}

// What the writer makes reads back in netpbm as the picture that was saved.
TEST_F(BmpCodecTest, SavedFilesDecodeInNetpbm) {
    VANTREL_REQUIRE_ORACLE(HasTool("bmptopnm"), "netpbm");
    struct Case {
        const char* name;
        int bitsPerSample, samplesPerPixel;
        uint8_t compression, version;
    };
    // Compression 1 requests run-length coding; version 2 the core header.
    for (const Case c : {Case{"24", 8, 3, 0, 1}, Case{"8 rle", 8, 1, 1, 1}, Case{"8", 8, 1, 0, 1}, Case{"4 rle", 4, 1, 1, 1},
                         Case{"4 core", 4, 1, 0, 2}, Case{"1", 1, 1, 0, 1}}) {
        io_.IEBitmap()->Assign(*TestScene(45, 17));
        io_.Params().BitsPerSample = c.bitsPerSample;
        io_.Params().SamplesPerPixel = c.samplesPerPixel;
        io_.Params().BmpCompression = c.compression;
        io_.Params().BmpHeaderVersion = c.version;
        SaveBytes();
        // The reload and netpbm's decoding read the same saved bytes.
        io_.LoadFromFile(Path("out.bmp").string());
        ASSERT_FALSE(io_.Aborting) << c.name;
        const auto netpbm = DecodeWithNetpbm("bmptopnm", Path("out.bmp"), folder_.Path());
        ASSERT_TRUE(netpbm) << c.name;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *netpbm), "") << c.name;
        // Only the 24-bit case is also compared with the scene itself; palette cases are compared
        // with netpbm only.
        if (c.samplesPerPixel == 3) {
            EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *TestScene(45, 17)), "");
        }
    }
}

}  // namespace
}  // namespace vantrel
