/*
 * Checks the PCX reader against fixture files, against netpbm and ImageMagick when those tools are
 * installed, against hand-built headers with little or no pixel data, and against the run-length
 * row decoder on its own. Every file-level case goes through Read, which wraps a byte vector in a
 * read-only memory stream and passes its length to ReadPcxStream. Damaged or unsupported input
 * must make the reader return false, not produce a picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/pcx_codec.h"
#include "conversion/mainroad/bitmap_difference.h"
#include "coding/pcx_run_length.h"
#include "support/oracles/command_line_tools.h"
#include "support/oracles/image_magick_oracle.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

// The stream and the size argument both cover the whole vector; the last flag is false in every
// test here.
bool Read(const std::vector<uint8_t>& bytes, TBitmap& bitmap) {
    TReadOnlyMemoryStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
    return ReadPcxStream(stream, bitmap, static_cast<int64_t>(bytes.size()), false);
}

// A header: version 5, the given encoding, bits, planes, size and bytes per plane row.
std::vector<uint8_t> PcxHeader(uint8_t encoding, uint8_t bits, uint8_t planes, uint16_t width, uint16_t height,
                               uint16_t bytesPerLine) {
    // All 128 header bytes start at zero, so X min and Y min at bytes 4..7 stay 0 and every field
    // not written below reads as zero.
    std::vector<uint8_t> h(128, 0);
    // Byte 0 is the manufacturer byte; the wrong-manufacturer case below overwrites it with 9.
    h[0] = 10;
    h[1] = 5;
    h[2] = encoding;
    h[3] = bits;
    // Width and height are stored as maximum coordinates, low byte first: width 4 puts 3 in byte 8
    // and 0 in byte 9, and with X min 0 that still gives 4 columns.
    h[8] = static_cast<uint8_t>(width - 1);
    h[9] = static_cast<uint8_t>((width - 1) >> 8);
    h[10] = static_cast<uint8_t>(height - 1);
    h[11] = static_cast<uint8_t>((height - 1) >> 8);
    // Planes go in byte 65 and bytes per plane row in bytes 66..67. Bytes 3 and 65 are also the
    // offsets the netpbm test reads back from ppmtopcx output.
    h[65] = planes;
    h[66] = static_cast<uint8_t>(bytesPerLine);
    h[67] = static_cast<uint8_t>(bytesPerLine >> 8);
    return h;
}

TEST(PcxReader, ReadsFilesWrittenByNetpbm) {
    // Each case pairs a fixture file and its size with a function giving the expected colour at x,
    // y; the lambdas wrap the fixture helpers so they fit std::function.
    const auto colour = [](int x, int y) { return ColourFixturePixel(x, y); };
    const auto sixteen = [](int x, int y) { return SixteenFixturePixel(x, y); };
    const auto bitmap = [](int x, int y) { return BlackOrWhite(BitmapFixtureBlack(x, y)); };
    const struct {
        const char* file;
        int width, height;
        std::function<TRgb(int, int)> expected;
    } cases[] = {
        {"pcx/colour_24bit.pcx", 7, 5, colour},      {"pcx/colour_8bit.pcx", 7, 5, colour},
        {"pcx/sixteen_4planes.pcx", 8, 2, sixteen},  {"pcx/sixteen_packed.pcx", 8, 2, sixteen},
        {"pcx/bitmap.pcx", 11, 3, bitmap},
    };
    // ASSERT stops at the first file that fails to read, and the streamed name tells which file it
    // was.
    for (const auto& c : cases) {
        TBitmap picture;
        ASSERT_TRUE(Read(FixtureBytes(c.file), picture)) << c.file;
        EXPECT_TRUE(PixelsMatch(picture, c.width, c.height, c.expected)) << c.file;
    }
}

// A 37 x 9 picture of the given number of colours (odd width: packed rows end mid-byte).
std::string ColouredPpm(int colours) {
    // Binary PPM header: width 37, height 9, maximum 255, then three bytes per pixel.
    std::string ppm = "P6\n37 9\n255\n";
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 37; ++x) {
            // The index changes every three columns and every row, cycling through the colour
            // count: with 4 colours, x = 7, y = 2 gives (2 + 2) % 4 = 0.
            const int index = (x / 3 + y) % colours;
            ppm += {static_cast<char>(index * 16), static_cast<char>(200 - index * 11), static_cast<char>(index * 97)};
        }
    }
    return ppm;
}

TEST(PcxReader, FewColoursReadAsNetpbmReadsThem) {
    // Skips the test unless both netpbm converters are installed.
    VANTREL_REQUIRE_ORACLE(HasTool("ppmtopcx") && HasTool("pcxtoppm"), "netpbm");
    // Each case gives a colour count, the ppmtopcx option, and the bits per pixel and plane count
    // the produced header must show. The last case asks for three planes although there are only
    // two colours.
    const struct {
        int colours;
        const char* layout;  // ppmtopcx options
        int bits, planes;
    } cases[] = {
        {2, "", 1, 1},        {3, "-packed", 2, 1}, {4, "-packed", 2, 1},  {4, "", 1, 2},
        {8, "", 1, 3},        {8, "-packed", 4, 1}, {16, "", 1, 4},        {2, "-planes=3", 1, 3},
    };
    const TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours " + c.layout);
        WriteFileBytes(folder / "in.ppm", ColouredPpm(c.colours));
        const std::string pcx = (folder / "in.pcx").string();
        // ppmtopcx writes to standard output, which is redirected into in.pcx; the same two file
        // names are reused for every case.
        ASSERT_TRUE(RunTool("ppmtopcx " + std::string(c.layout) + " " + (folder / "in.ppm").string() + " > " + pcx));
        const std::string bytes = ReadFileBytes(pcx);
        // Confirms that the tool chose the intended layout, so that a later mismatch points at the
        // reader.
        ASSERT_EQ(bytes[3], c.bits);
        ASSERT_EQ(bytes[65], c.planes);
        // pcxtoppm's decoding is the reference. Its error output is discarded, and if the tool
        // gives nothing, an empty string is parsed.
        const NetpbmPicture expected = ParseNetpbm(ToolOutput("pcxtoppm " + pcx + " 2>/dev/null").value_or(""));
        TBitmap picture;
        ASSERT_TRUE(Read(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture));
        ASSERT_EQ(picture.Width(), expected.width);
        ASSERT_EQ(picture.Height(), expected.height);
        // Converting to 24 bits lets the comparison with the netpbm pixels go sample by sample,
        // whatever format the reader produced; every channel must match exactly.
        picture.SetPixelFormat(pf24bit);
        EXPECT_EQ(WorstChannelDifference(picture, expected), 0);
    }
}

// ImageMagick writes a picture with alpha as four 8-bit planes: the colour planes read as
// ImageMagick reads them, the fourth is ignored.
TEST(PcxReader, FourEightBitPlanesReadTheirColourPlanes) {
    // Skips the test without ImageMagick.
    VANTREL_REQUIRE_ORACLE(HasImageMagick(), "ImageMagick");
    const TempFolder folder;
    const std::string pcx = (folder / "rgba.pcx").string();
    // A teal-to-orange gradient gets a white-to-black gradient copied into its opacity, so alpha
    // varies across the picture; the next checks confirm four 8-bit planes.
    ASSERT_TRUE(MagickMake("-size 37x9 gradient:teal-orange \\( -size 37x9 gradient:white-black \\) -alpha off "
                           "-compose CopyOpacity -composite " + pcx));
    const std::string bytes = ReadFileBytes(pcx);
    ASSERT_EQ(bytes[3], 8);
    ASSERT_EQ(bytes[65], 4);
    // ImageMagick's own decoding, four bytes per pixel in row order; only the first three of each
    // are compared.
    const std::optional<std::vector<uint8_t>> expected = MagickRgba(pcx);
    ASSERT_TRUE(expected);
    TBitmap picture;
    ASSERT_TRUE(Read(std::vector<uint8_t>(bytes.begin(), bytes.end()), picture));
    EXPECT_TRUE(PixelsMatch(picture, 37, 9, [&](int x, int y) {
        // Pixel x, y starts 4 * (y * 37 + x) bytes in; x = 2, y = 1 gives 156.
        const uint8_t* rgba = expected->data() + 4 * (y * 37 + x);
        return TRgb{rgba[0], rgba[1], rgba[2]};
    }));
}

TEST(PcxReader, RunsCrossPlaneRows) {
    // 2 x 1 in three planes: one run of six bytes 0x40 covers red, green and blue.
    auto bytes = PcxHeader(1, 8, 3, 2, 1, 2);
    // 0xC6 has its top two bits set, so it is a count of 0xC6 & 0x3F = 6 followed by the value; 3
    // planes of 2 bytes each make exactly those 6 bytes.
    bytes.insert(bytes.end(), {0xC6, 0x40});
    TBitmap picture;
    ASSERT_TRUE(Read(bytes, picture));
    EXPECT_TRUE(PixelsMatch(picture, 2, 1, [](int, int) { return Grey(0x40); }));
}

TEST(PcxReader, RunLengthRowDecoding) {
    // Coded as: 0xC3 0x55 gives three 0x55; 0xC1 0xC5 gives one 0xC5, because a value with its top
    // bits set needs a count; 0x07 is literal; 0xC0 0x99 gives nothing; 0x08 is literal.
    const std::vector<uint8_t> data = {0xC3, 0x55, 0xC1, 0xC5, 0x07, 0xC0, 0x99, 0x08};
    TPcxRowDecoder decoder(data, true);
    std::vector<uint8_t> row(6);
    // The six bytes asked for use up all eight coded bytes.
    decoder.DecodePcxPlaneRow(row.data(), 6);
    // An empty run (0xC0) codes nothing; past the data come zeros.
    EXPECT_EQ(row, (std::vector<uint8_t>{0x55, 0x55, 0x55, 0xC5, 0x07, 0x08}));
    // The data is spent, so this row is zeros. PlanesCleared is still false after
    // DecodePcxPlaneRow alone.
    decoder.DecodePcxPlaneRow(row.data(), 2);
    EXPECT_EQ(row[0], 0);
    EXPECT_FALSE(decoder.PlanesCleared());
    std::vector<uint8_t> planes = {1, 2, 3, 4};
    // After the data runs out, DecodePlaneRows zeros all four bytes and sets the PlanesCleared
    // flag.
    decoder.DecodePlaneRows(planes, 2);
    EXPECT_EQ(planes, (std::vector<uint8_t>(4, 0))) << "past the data every plane row is zeros";
    EXPECT_TRUE(decoder.PlanesCleared());
}

TEST(PcxReader, InconsistentOrUnsupportedFilesAnswerFalse) {
    // Pads the header with extra zero bytes, so most cases have pixel data after the header.
    auto withData = [](std::vector<uint8_t> header, size_t extra) {
        header.resize(header.size() + extra, 0);
        return header;
    };
    auto badManufacturer = withData(PcxHeader(1, 8, 3, 4, 4, 4), 100);
    badManufacturer[0] = 9;
    auto reversed = withData(PcxHeader(1, 8, 3, 4, 4, 4), 100);
    // Byte 4 is the low byte of X min; with X max 3, a minimum of 10 gives a negative width.
    reversed[4] = 10;  // X min above X max
    // Each case breaks one rule. Width 40 at 8 bits needs 40 bytes per plane row, not 8. One 8-bit
    // plane needs the 769-byte palette block at the end, which the 300 extra bytes cannot hold
    // after the pixels. 65535 square in three planes exceeds the picture limit.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"shorter than the header", std::vector<uint8_t>(100, 10)},
        {"wrong manufacturer", badManufacturer},
        {"encoding 2", withData(PcxHeader(2, 8, 3, 4, 4, 4), 100)},
        {"16 bits", withData(PcxHeader(1, 16, 1, 4, 4, 8), 100)},
        {"two planes of 8 bits", withData(PcxHeader(1, 8, 2, 4, 4, 4), 100)},
        {"one plane of 3 bits", withData(PcxHeader(1, 3, 1, 4, 4, 2), 100)},
        {"two planes of 2 bits", withData(PcxHeader(1, 2, 2, 4, 4, 1), 100)},
        {"bytes per line too small", withData(PcxHeader(1, 8, 3, 40, 4, 8), 100)},
        {"negative width", reversed},
        {"too short for the palette", withData(PcxHeader(1, 8, 1, 4, 4, 4), 300)},
        {"beyond the picture limit", withData(PcxHeader(1, 8, 3, 65535, 65535, 65535), 10)},
    };
    for (const auto& c : cases) {
        TBitmap picture;
        // Every case must return false.
        EXPECT_FALSE(Read(c.bytes, picture)) << c.name;
    }
}

}  // namespace
}  // namespace vantrel
