/*
 * Tests the Targa reader and writer. For decoding, netpbm writes each file and its tgatoppm gives
 * the expected pixels. Hand-built byte strings cover row order, run packets that cross row ends,
 * 16-bit colour maps with a nonzero first index, 16-bit grey, and the refusal of bad types, depths
 * and short files. For writing, ImageMagick reads the written files back. Other write tests check
 * that the caller's pixel format is left alone, that sides above 65535 are refused, and the order
 * of progress reports. TargaHeader, TargaFile and LoadTarga build these byte strings and load them
 * through a memory stream.
 */
#include "formats/readers/targa_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "coding/little_endian.h"
#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"

namespace vantrel {
namespace {

using testing::ImageMagickPixels;
using testing::Opaque;
using testing::PixelsOf;

// ImageMagick 6 writes Targa rows top first under a bottom-up descriptor (and reads them back so),
// so netpbm, which keeps to the format's row order, writes and checks these files.
TEST(TargaGraphic, DecodesAsNetpbmDoes) {
    // Both tools are needed: ppmtotga writes each case, and tgatoppm decodes the very same file to
    // give the expected pixels.
    VANTREL_REQUIRE_ORACLE(testing::HasTool("ppmtotga") && testing::HasTool("tgatoppm"), "netpbm");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 7, true);
    testing::WritePatternPnm(folder / "grey.pgm", 23, 7, false);
    struct TCase {
        const char* name;
        std::string command;
    };
    const TCase cases[] = {
        {"true colour", "ppmtotga -rgb -norle colour.ppm"},
        {"true colour run-length", "ppmtotga -rgb colour.ppm"},
        {"grey", "ppmtotga -mono -norle grey.pgm"},
        {"grey run-length", "ppmtotga -mono grey.pgm"},
        {"colour-mapped", "pnmquant 64 colour.ppm | ppmtotga -cmap -norle"},
        {"colour-mapped run-length", "pnmquant 64 colour.ppm | ppmtotga -cmap"},
    };
    for (const TCase& c : cases) {
        // The command runs inside the folder so that the relative file names resolve. Every case
        // overwrites out.tga, so each file is checked before the next command runs.
        ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && " + c.command + " > out.tga")) << c.name;
        const std::vector<testing::TRgba> expected = testing::NetpbmPixels("tgatoppm " + (folder / "out.tga").string());
        ASSERT_FALSE(expected.empty()) << c.name;
        TTargaGraphic graphic;
        graphic.LoadFromFile(folder / "out.tga");
        EXPECT_EQ(PixelsOf(graphic), expected) << c.name;
    }
}

// A header without ID field or colour map.
std::string TargaHeader(uint8_t imageType, uint8_t width, uint8_t height, uint8_t depth, uint8_t descriptor) {
    // Only the low byte of each little-endian side is set, so sides stay below 256. Bytes 0 and 1
    // stay zero, giving no ID field and no colour map; 2 is the image type, 16 the bits per pixel
    // and 17 the descriptor.
    std::string file(18, '\0');
    file[2] = char(imageType);
    file[12] = char(width);
    file[14] = char(height);
    file[16] = char(depth);
    file[17] = char(descriptor);
    return file;
}

// A 2 x 2 24-bit file; the pixels are given top row first.
std::string TargaFile(uint8_t imageType, uint8_t descriptor, const std::string& data) {
    // With type 2, uncompressed, the data must hold 12 bytes: 2 rows of 2 pixels of 3 bytes each.
    return TargaHeader(imageType, 2, 2, 24, descriptor) + data;
}

std::vector<testing::TRgba> LoadTarga(const std::string& file) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TTargaGraphic graphic;
    graphic.LoadFromStream(stream);
    return PixelsOf(graphic);
}

TEST(TargaGraphic, RowOrderAndRunsAcrossRowEnds) {
    // Descriptor bit 0x20 marks top row first. The same rows swapped under descriptor 0 must
    // decode to the same pixels.
    const std::string top = "\x01\x02\x03\x04\x05\x06", bottom = "\x07\x08\x09\x0A\x0B\x0C";
    const auto topFirst = LoadTarga(TargaFile(2, 0x20, top + bottom));
    EXPECT_EQ(topFirst, LoadTarga(TargaFile(2, 0, bottom + top)));
    // Each pixel is stored blue, green, red: the bytes 01 02 03 read back as r 3, g 2, b 1.
    EXPECT_EQ(topFirst[0], (testing::TRgba{3, 2, 1, 255}));
    // One packet of four equal pixels covers both rows.
    const auto run = LoadTarga(TargaFile(10, 0x20, std::string("\x83\x01\x02\x03", 4)));
    EXPECT_EQ(run, std::vector<testing::TRgba>(4, testing::TRgba{3, 2, 1, 255}));

    // Type 0 holds no image data and is refused.
    EXPECT_THROW(LoadTarga(TargaFile(0, 0, top + bottom)), EInvalidGraphic);
    std::string twelveBit = TargaFile(2, 0, top + bottom);
    // Byte 16 is the depth, and 12 bits is refused.
    twelveBit[16] = 12;
    EXPECT_THROW(LoadTarga(twelveBit), EInvalidGraphic);
    // The top row alone leaves 6 of the 12 bytes missing. Only the general Error is expected here.
    EXPECT_THROW(LoadTarga(TargaFile(2, 0, top)), Error) << "rows past the end of the file";
}

TEST(TargaGraphic, FiveBitColourMapAndContentTest) {
    // Colour-mapped, two 16-bit entries (pure red, pure blue), 2 x 1 pixels.
    std::string file = TargaHeader(1, 2, 1, 8, 0);
    // Byte 1 is the map type, byte 5 the entry count (2) and byte 7 the entry size (16 bits). The
    // first entry index at byte 3 stays 0.
    file[1] = 1;
    file[5] = 2;
    file[7] = 16;
    // The entries are little-endian 0x7C00, red 31 in bits 10 to 14, and 0x001F, blue 31, which
    // both scale to 255. The two pixels are indices 0 and 1.
    file += std::string("\x00\x7C\x1F\x00", 4) + std::string("\x00\x01", 2);
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    EXPECT_TRUE(TTargaGraphic::AcceptsStream(stream));
    const auto pixels = LoadTarga(file);
    EXPECT_EQ(pixels, (std::vector<testing::TRgba>{{255, 0, 0, 255}, {0, 0, 255, 255}}));
    // A map whose first entry is colour 1: index 1 is red, index 2 blue.
    std::string firstIsOne = file;
    // With the map starting at index 1, stored index 1 picks entry 0. Changing the pixels to 1 and
    // 2 must give the same colours.
    firstIsOne[3] = 1;
    firstIsOne[firstIsOne.size() - 2] = 1;
    firstIsOne[firstIsOne.size() - 1] = 2;
    EXPECT_EQ(LoadTarga(firstIsOne), pixels);
    std::string noMap = file;
    // An entry size of 0 makes AcceptsStream turn the file down.
    noMap[7] = 0;
    TReadOnlyMemoryStream other(noMap.data(), static_cast<int64_t>(noMap.size()));
    EXPECT_FALSE(TTargaGraphic::AcceptsStream(other));
}

// A 16-bit grey pixel is a grey and an alpha byte: the grey is the picture, raw or run-length.
TEST(TargaGraphic, SixteenBitGreyReadsTheGreyByte) {
    // Type 3 is uncompressed grey. Descriptor 0x28 is top row first (0x20) with 8 alpha bits. The
    // second pixel's alpha byte is 0, yet grey 200 is still expected.
    std::string file = TargaHeader(3, 2, 1, 16, 0x28);
    EXPECT_EQ(LoadTarga(file + std::string("\x0A\xFF\xC8\x00", 4)),
              (std::vector<testing::TRgba>{{10, 10, 10, 255}, {200, 200, 200, 255}}));
    // Type 11 is run-length grey. 0x81 is a run of 2 pixels of grey 0x4D, 77, with alpha byte 9.
    file[2] = 11;
    EXPECT_EQ(LoadTarga(file + std::string("\x81\x4D\x09", 3)), std::vector<testing::TRgba>(2, {77, 77, 77, 255}));
}

TEST(TargaGraphic, WrittenFilesReadBackInImageMagick) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 150, 3, true);
    ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() +
                                 " && convert colour.ppm -compress None colour.tga && convert colour.ppm -type Palette -compress None mapped.tga"));
    for (const char* name : {"colour.tga", "mapped.tga"}) {
        TTargaGraphic graphic;
        graphic.LoadFromFile(folder / name);
        {
            // The stream lives in its own block so that it is gone before the written file is read
            // back.
            TFileStream out(folder / "written.tga", FileMode::Create);
            graphic.SaveToStream(out);
        }
        const std::string written = testing::ReadFileBytes(folder / "written.tga");
        ASSERT_GE(written.size(), 18u) << name;
        // The written type is 9, run-length colour-mapped, for 8-bit pictures, and 10, run-length
        // true colour, for all others.
        EXPECT_EQ(int(written[2]), graphic.PixelFormat() == pf8bit ? 9 : 10) << name;
        EXPECT_EQ(Opaque(ImageMagickPixels(folder / "written.tga")), PixelsOf(graphic)) << name;
    }
}

TEST(TargaGraphic, WritingLeavesTheCallersPictureAlone) {
    TTargaGraphic graphic;
    graphic.SetPixelFormat(pf1bit);
    graphic.SetSize(9, 2);
    // Sets the first of the 9 one-bit pixels in row 0.
    graphic.ScanLine(0)[0] = 0x80;
    TMemoryStream out;
    graphic.SaveToStream(out);
    EXPECT_EQ(graphic.PixelFormat(), pf1bit);
    // A 1-bit picture is written colour-mapped, yet the picture keeps pf1bit afterwards.
    EXPECT_EQ(out.Data()[2], 9);
    EXPECT_GT(out.Size(), 18 + 768) << "a 768-byte map, then the rows";

    TTargaGraphic wide;
    wide.SetPixelFormat(pf16bit);
    wide.SetSize(1, 1);
    wide.ScanLine(0)[0] = 0x1F;  // blue in 5-6-5
    wide.ScanLine(0)[1] = 0xF8;  // red in 5-6-5
    TMemoryStream wideOut;
    wide.SaveToStream(wideOut);
    EXPECT_EQ(wide.PixelFormat(), pf16bit);
    // There are 18 header bytes, then one run-length packet: a header byte at 18 and the pixel at
    // 19 and 20. The 5-6-5 value 0xF81F becomes red 0x7C00 plus blue 0x1F in 5-5-5.
    ASSERT_EQ(wideOut.Size(), 18 + 3);
    EXPECT_EQ(wideOut.Data()[19] | wideOut.Data()[20] << 8, 0x7C1F) << "stored as 5-5-5";
}

TEST(TargaGraphic, WritingRefusesSidesTheHeaderCannotHold) {
    // Targa sides are 16-bit fields, so 65536 in either side cannot be stored and must throw
    // before any byte is written.
    for (const auto& [width, height] : {std::pair{65536, 1}, std::pair{1, 65536}}) {
        TTargaGraphic graphic;
        graphic.SetPixelFormat(pf8bit);
        graphic.SetSize(width, height);
        TMemoryStream out;
        EXPECT_THROW(graphic.SaveToStream(out), EInvalidGraphic) << width << " x " << height;
        EXPECT_EQ(out.Size(), 0) << "nothing written";
    }
    TTargaGraphic widest;
    widest.SetPixelFormat(pf8bit);
    widest.SetSize(65535, 1);
    TMemoryStream out;
    widest.SaveToStream(out);
    // 65535 is the largest side allowed, and it lands in the width field at offset 12.
    EXPECT_EQ(GetLE16(out.Data().data() + 12), 65535);
}

TEST(TargaGraphic, WritingReportsPreparationThenEachRow) {
    TTargaGraphic graphic;
    graphic.SetPixelFormat(pf24bit);
    graphic.SetSize(4, 2);
    std::vector<std::string> reports;
    graphic.OnProgress = [&](TGraphic&, TProgressStage stage, uint8_t percent, bool, const TRect& rect,
                             const std::string& message) {
        reports.push_back(std::to_string(int(stage)) + " " + std::to_string(percent) + " " + std::to_string(rect.Top) +
                          "-" + std::to_string(rect.Right) + " " + message);
    };
    TMemoryStream out;
    graphic.SaveToStream(out);
    // Preparation has a begin and an end report. Transfer then begins, each of the 2 rows reports
    // with percent row times 100 over height (0, then 50), and the end reports Top 2. Right is the
    // width, 4.
    EXPECT_EQ(reports, (std::vector<std::string>{"0 0 0-4 Preparing...", "2 0 0-4 ", "0 0 0-4 Transfering...",
                                                 "1 0 0-4 ", "1 50 1-4 ", "2 0 2-4 "}));
}

}  // namespace
}  // namespace vantrel
