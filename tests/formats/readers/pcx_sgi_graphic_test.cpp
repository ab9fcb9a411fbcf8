/*
 * Checks the PCX and SGI readers against command-line tools, then against hand-built headers. One
 * template drives every tool case: it writes a colour and a grey pattern picture, runs each case's
 * command to make the out file, decodes that file with ImageMagick (or with a named netpbm
 * decoder), and compares the result with what the reader loads. The two refusal tests build raw
 * headers byte by byte and feed them from memory. PCX is refused for short rows, an unaccepted
 * plane layout and a wrong first byte; SGI is refused for run-length tables that point outside the
 * file.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/pcx_graphic.h"
#include "formats/readers/sgi_graphic.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::PixelsOf;

// One tool run: a label used in every failure message, the shell command, whether alpha takes part
// in the comparison, and an optional netpbm decoder for the reference.
struct TToolCase {
    TToolCase(const char* caseName, std::string writer, bool withAlpha = false, std::string decoder = {})
        : name(caseName), command(std::move(writer)), alpha(withAlpha), netpbmDecoder(std::move(decoder)) {}

    const char* name;
    std::string command;        // writes out.<extension> in the folder
    // When false, both the loaded and the reference pixels are compared as opaque, so any alpha in
    // the file is ignored.
    bool alpha;
    std::string netpbmDecoder;  // where ImageMagick decodes the file wrongly
};

// Each file a tool writes loads to the pixels ImageMagick decodes.
template <class Reader>
void ExpectAsImageMagick(const std::vector<TToolCase>& cases, const std::string& extension) {
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 7, true);
    testing::WritePatternPnm(folder / "grey.pgm", 23, 7, false);
    // Every case overwrites this same out file, so a case always reads what its own command just
    // wrote.
    const auto file = folder / ("out." + extension);
    for (const TToolCase& c : cases) {
        // Running inside the folder lets the commands use bare file names such as colour.ppm.
        ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && " + c.command)) << c.name;
        // An empty decoder means ImageMagick supplies the reference; otherwise the decoder runs on
        // the file and its netpbm output is read.
        const std::vector<testing::TRgba> expected =
            c.netpbmDecoder.empty() ? testing::ImageMagickPixels(file)
                                    : testing::NetpbmPixels(c.netpbmDecoder + " " + file.string());
        // Stops the case when the tool made nothing readable, rather than comparing the reader
        // with an empty list.
        ASSERT_FALSE(expected.empty()) << c.name;
        Reader graphic;
        graphic.LoadFromFile(file);
        EXPECT_EQ(PixelsOf(graphic, c.alpha), c.alpha ? expected : testing::Opaque(expected)) << c.name;
    }
}

TEST(PCXGraphic, DecodesAsImageMagickDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert") && testing::HasTool("ppmtopcx"), "ImageMagick and netpbm");
    ExpectAsImageMagick<TPCXGraphic>(
        {
            {"true colour", "convert colour.ppm out.pcx"},
            {"256 colours", "convert colour.ppm -type Palette out.pcx"},
            {"grey", "convert grey.pgm -type Palette out.pcx"},
            // ImageMagick 6 shows 1-bit PCX files inverted.
            {"bilevel", "convert colour.ppm -monochrome pbm:- | ppmtopcx > out.pcx", false, "pcxtoppm"},
            {"16 colours in four planes", "pnmquant 16 colour.ppm | ppmtopcx -planes 4 > out.pcx"},
            {"16 colours packed", "pnmquant 16 colour.ppm | ppmtopcx -packed > out.pcx"},
            {"4 colours packed", "pnmquant 4 colour.ppm | ppmtopcx -packed > out.pcx"},
            {"colour planes beside alpha",
             "convert colour.ppm grey.pgm -alpha off -compose CopyOpacity -composite out.pcx"},
        },
        "pcx");
}

// Bytes 0 to 3 give 10, version 5, encoding 1 and 8 bits per pixel; byte 8 is the low byte of the
// maximum x, so the picture is 4 by 1 with one plane.
TEST(PCXGraphic, RefusesWhatItCannotShow) {
    std::string header(128, '\0');
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    header[8] = 3;  // 4 x 1
    header[65] = 1;
    header[66] = 2;  // 2 bytes per line for 4 pixels
    const auto load = [](const std::string& file) {
        TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
        TPCXGraphic graphic;
        graphic.LoadFromStream(stream);
    };
    // With 8 bits in one plane, 4 pixels need 4 bytes per row, but the header declares only 2.
    EXPECT_THROW(load(header + "\x01\x02"), EInvalidGraphic) << "rows shorter than the width";
    std::string twoPlanes = header;
    // One bit per pixel, now spread over two planes, a layout this reader rejects.
    twoPlanes[3] = 1;
    twoPlanes[65] = 2;
    EXPECT_THROW(load(twoPlanes + "\x01\x02"), EInvalidGraphic);
    std::string unknown = header;
    // Byte 0 is 7 here, where every other header carries 10.
    unknown[0] = 7;
    EXPECT_THROW(load(unknown + "\x01\x02"), EInvalidGraphic);
}

TEST(SGIGraphic, DecodesAsImageMagickDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    ExpectAsImageMagick<TSGIGraphic>(
        {
            {"plain", "convert colour.ppm -compress None out.sgi"},
            {"run-length", "convert colour.ppm -compress RLE out.sgi"},
            {"grey", "convert grey.pgm -compress RLE out.sgi"},
            {"grey 16-bit", "convert grey.pgm -depth 16 -compress None out.sgi"},
            {"grey 16-bit run-length", "convert grey.pgm -depth 16 -compress RLE out.sgi"},
            {"16-bit", "convert colour.ppm -depth 16 -compress RLE out.sgi"},
            {"with alpha", "convert colour.ppm grey.pgm -compose CopyOpacity -composite -compress RLE out.sgi", true},
        },
        "sgi");
}

// The 512-byte header holds big-endian fields: the 0x01DA magic, storage 1, one byte per channel,
// two dimensions, and a size of 4 by 1 with one channel.
TEST(SGIGraphic, RowTablesOutsideTheFileRaise) {
    std::string file(512, '\0');
    file[0] = 0x01;
    file[1] = char(0xDA);
    file[2] = 1;  // run-length
    file[3] = 1;
    file[5] = 2;
    file[7] = 4;   // 4 x 1
    file[9] = 1;
    file[11] = 1;
    // With one row and one channel, each table holds a single entry: a start at offset 4096, in a
    // 520-byte file, and a length of 4.
    const std::string tables = std::string("\x00\x00\x10\x00", 4) + std::string("\x00\x00\x00\x04", 4);
    const std::string data = file + tables;
    TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
    // The header alone satisfies AcceptsStream, so the refusal below comes from the load itself.
    EXPECT_TRUE(TSGIGraphic::AcceptsStream(stream));
    TSGIGraphic graphic;
    EXPECT_THROW(graphic.LoadFromStream(stream), EInvalidGraphic);
    // The file string is only 512 bytes long, so this cut keeps the header and leaves out both row
    // tables.
    const std::string cut = file.substr(0, 520);
    TReadOnlyMemoryStream cutStream(cut.data(), static_cast<int64_t>(cut.size()));
    EXPECT_THROW(graphic.LoadFromStream(cutStream), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
