/*
 * Checks the PNM reader against netpbm and ImageMagick, then against hand-written files. The tool
 * cases cover raw and plain bitmaps, greymaps and pixmaps, 16-bit samples and several non-255
 * maxima. The literal files pin down a number of points: comments and numbers on the magic line,
 * digits with no blanks in plain bitmaps, sample scaling and clamping, and truncated raw or plain
 * data. They also cover an unknown magic, zero width, and a huge plain picture that is refused
 * before its pixels are allocated.
 */
#include "formats/readers/ppm_graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/readers/bitmap_pixels.h"
#include "formats/readers/tool_oracles.h"
#include "platform/errors.h"
#include "platform/stream.h"
#include "support/oracles/command_line_tools.h"
#include "support/temp_folder.h"
#include "support/work_cost.h"

namespace vantrel {
namespace {

using testing::PixelsOf;

// Decodes the bytes from memory; exceptions from the load reach the caller, which the EXPECT_THROW
// checks below rely on.
std::vector<testing::TRgba> LoadMap(const std::string& file) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    TPPMGraphic graphic;
    graphic.LoadFromStream(stream);
    return PixelsOf(graphic);
}

TEST(PPMGraphic, DecodesAsNetpbmDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("pnmtoplainpnm") && testing::HasTool("pamdepth"), "netpbm");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 7, true);
    testing::WritePatternPnm(folder / "grey.pgm", 23, 7, false);
    struct TCase {
        const char* name;
        std::string command;
        // Allowed difference per sample. Zero means an exact match; 1 is for 16-bit files, whose
        // samples the reader and pamdepth may round apart.
        int tolerance;
    };
    const TCase cases[] = {
        {"raw pixmap", "cat colour.ppm", 0},
        {"raw greymap", "cat grey.pgm", 0},
        {"raw bitmap", "pgmtopbm -threshold grey.pgm", 0},
        {"plain pixmap", "pnmtoplainpnm colour.ppm", 0},
        {"plain greymap", "pnmtoplainpnm grey.pgm", 0},
        {"plain bitmap", "pgmtopbm -threshold grey.pgm | pnmtoplainpnm", 0},
        {"raw 16-bit pixmap", "pamdepth 65535 colour.ppm", 1},
        {"plain 16-bit greymap", "pamdepth 65535 grey.pgm | pnmtoplainpnm", 1},
    };
    for (const TCase& c : cases) {
        const auto file = folder / "out.pnm";
        ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && " + c.command + " > out.pnm")) << c.name;
        // netpbm's reading, as an 8-bit pixmap.
        const auto expected = testing::NetpbmPixels(
            c.tolerance == 0 ? "ppmtoppm < " + file.string() : "pamdepth 255 " + file.string() + " | ppmtoppm");
        ASSERT_FALSE(expected.empty()) << c.name;
        TPPMGraphic graphic;
        graphic.LoadFromFile(file);
        const int at = testing::FirstDifference(PixelsOf(graphic), expected, c.tolerance);
        EXPECT_EQ(at, -1) << c.name << " differs at pixel " << at;
    }
}

TEST(PPMGraphic, ScalesEveryMaximumAsImageMagickDoes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("pamdepth") && testing::HasTool("convert"), "netpbm and ImageMagick");
    const testing::TempFolder folder;
    testing::WritePatternPnm(folder / "colour.ppm", 23, 7, true);
    testing::WritePatternPnm(folder / "grey.pgm", 23, 7, false);
    // Maxima below and above 255, some of the form 2^n − 1 and one not, each written in raw form
    // by pamtopnm and in plain form by pnmtoplainpnm.
    for (const char* maximum : {"7", "15", "100", "1023"}) {
        for (const char* picture : {"colour.ppm", "grey.pgm"}) {
            for (const char* form : {"pamtopnm", "pnmtoplainpnm"}) {
                const std::string name = std::string(picture) + " " + maximum + " " + form;
                const auto file = folder / "out.pnm";
                ASSERT_TRUE(testing::RunTool("cd " + folder.Path().string() + " && pamdepth " + maximum + " " + picture +
                                             " | " + form + " > out.pnm"))
                    << name;
                const auto expected = testing::ImageMagickPixels(file);
                ASSERT_FALSE(expected.empty()) << name;
                TPPMGraphic graphic;
                graphic.LoadFromFile(file);
                // Scaling from another maximum rounds, so a difference of one step is allowed.
                const int at = testing::FirstDifference(PixelsOf(graphic), expected, 1);
                EXPECT_EQ(at, -1) << name << " differs at pixel " << at;
            }
        }
    }
}

TEST(PPMGraphic, ReadsWhatTheHeaderAndDigitsSay) {
    // Numbers on the magic line, a comment among them.
    EXPECT_EQ(LoadMap("P6 2 # two pixels\n1 255\n\x10\x20\x30\x40\x50\x60"),
              (std::vector<testing::TRgba>{{0x10, 0x20, 0x30, 255}, {0x40, 0x50, 0x60, 255}}));
    // Plain bitmap digits without blanks: one digit per pixel, 1 black.
    EXPECT_EQ(LoadMap("P1\n3 1\n101"), (std::vector<testing::TRgba>{{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}));
    // A maximum below 255 is scaled as well; a sample above it counts as the maximum.
    EXPECT_EQ(LoadMap(std::string("P5 4 1 15\n\x00\x05\x0A\x0F", 14)),
              (std::vector<testing::TRgba>{{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}));
    // The sample 9 exceeds the maximum 7 and reads as full white.
    EXPECT_EQ(LoadMap("P2 2 1 7\n7 9\n")[1], (testing::TRgba{255, 255, 255, 255}));
    // A maximum above 255: two bytes per sample, scaled.
    EXPECT_EQ(LoadMap(std::string("P5 2 1 65535\n\xFF\xFF\x80\x00", 17)),
              (std::vector<testing::TRgba>{{255, 255, 255, 255}, {128, 128, 128, 255}}));
    // A 2 by 2 pixmap needs 12 data bytes, but only 3 follow the header.
    EXPECT_THROW(LoadMap("P6 2 2 255\n\x10\x20\x30"), EInvalidGraphic) << "raw data cut short";
    // One pixel needs three plain samples, but only two are given.
    EXPECT_THROW(LoadMap("P3 1 1 255\n1 2"), EInvalidGraphic) << "plain data cut short";
    EXPECT_THROW(LoadMap("P7 1 1 255\n123"), EInvalidGraphic);
    // Plain data that cannot hold the picture is refused before the picture is made for it.
    const testing::TWorkCost cost =
        testing::MeasureWork([] { EXPECT_THROW(LoadMap("P3\n16000 16000\n255\n1 2 3\n"), EInvalidGraphic); });
    // 16000 × 16000 pixels would need 768 MB even at three bytes each, so a peak under 16 MiB
    // shows the short data was checked before allocation.
    EXPECT_LT(cost.PeakGrowthBytes, int64_t{16} << 20);
    // A zero width is refused even though a data byte follows.
    EXPECT_THROW(LoadMap("P5 0 1 255\n1"), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
