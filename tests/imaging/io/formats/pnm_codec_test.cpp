/*
 * Tests the portable anymap reader and writer through a TZozozUdIO that loads text saved into a
 * temporary folder. The tests cover scaling samples by the header's maximum, refusing malformed
 * headers, bitmaps and 16-bit pixmaps, comments that survive a save, and truncated data. A header
 * whose data cannot come near its claimed size is refused before anything is allocated; otherwise
 * the rows delivered are kept. A TReadWarningsScope collects refusal text and cut-short flags
 * during a load. netpbm and ImageMagick serve as oracles when installed.
 */
#include "imaging/io/formats/ie_pnm_codec.h"

#include <gtest/gtest.h>

#include "imaging/io/formats/format_oracle.h"
#include "imaging/io/io_params_vals.h"
#include "platform/read_warnings.h"
#include "support/cut_pnm_files.h"

namespace vantrel {
namespace {

using namespace vantrel::testing;

class PnmCodecTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    // Every kind is written to in.pgm unless named, and P6 and P1 files still load from it, so
    // loading does not depend on the extension matching the type.
    void LoadText(const std::string& text, const std::string& name = "in.pgm") {
        WriteBytes(Path(name), Bytes(text.begin(), text.end()));
        io_.LoadFromFile(Path(name).string());
    }
    // io_ is shared by all loads in a test, so settings such as native pixel format stay on for
    // later loads.
    TBGRPixel Pixel(int x, int y) { return io_.IEBitmap()->GetPixelRGB(x, y); }

    TempFolder folder_;
    TZozozUdIO io_;
};

TEST_F(PnmCodecTest, SamplesScaleByTheMaximum) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<uint8_t> greys;
    };
    // 7 of 15 scales to 7 * 255 / 15 = 119 and 2 of 4 to 127. A sample of 9 above a maximum of 4
    // is clamped to 255. With a maximum of 1000, samples take two bytes: 3 * 256 + 232 = 1000
    // gives 255 and 1 * 256 + 244 = 500 gives 127.
    const std::vector<Case> cases{
        {"binary maximum 15", std::string("P5 3 1 15\n") + char(7) + char(15) + char(0), {119, 255, 0}},
        {"ascii maximum 4", "P2 3 1 4\n0 2 4\n", {0, 127, 255}},
        {"above the maximum", "P2 2 1 4\n9 4\n", {255, 255}},
        {"two-byte greymap", std::string("P5 2 1 1000\n") + char(3) + char(232) + char(1) + char(244), {255, 127}},
        {"comment among samples", "P2 2 1 255\n# x\n 7\n", {0, 7}},
    };
    for (const Case& c : cases) {
        LoadText(c.file);
        ASSERT_FALSE(io_.Aborting) << c.name;
        for (size_t x = 0; x < c.greys.size(); ++x) {
            // Grey pixels have equal channels, so checking green alone is enough.
            EXPECT_EQ(Pixel(static_cast<int>(x), 0).g, c.greys[x]) << c.name << " at " << x;
        }
    }
}

TEST_F(PnmCodecTest, RefusesWhatIsNoAnymap) {
    // A lowercase type letter, a maximum of 0, a maximum above 65535, a zero width, a header cut
    // off and a huge size with no data must each abort.
    for (const std::string file : {"p6 1 1 255\nabc", "P6 1 1 0\nabc", "P6 1 1 70000\nabcdef", "P5 0 3 255\n",
                                   "P3 1", "P6 99999 99999 255\n"}) {
        LoadText(file);
        EXPECT_TRUE(io_.Aborting) << file;
    }
}

TEST_F(PnmCodecTest, BitmapsAndDeepPixmaps) {
    // In P1 a 1 is black, so (0, 0) reads 0 and the 0 at (1, 0) reads 255.
    LoadText("P1 3 2 1 0 1\n0 0 0");
    EXPECT_EQ(io_.IEBitmap()->GetPixelFormat(), ie1g);
    EXPECT_EQ(Pixel(0, 0).r, 0);
    EXPECT_EQ(Pixel(1, 0).r, 255);
    EXPECT_EQ(Pixel(2, 1).r, 255);
    // 9 pixels need 2 bytes per row, and 0x80 in each byte marks the first pixel of that byte, so
    // pixels 0 and 8 are black.
    LoadText(std::string("P4 9 1\n") + char(0x80) + char(0x80));
    EXPECT_EQ(Pixel(0, 0).r, 0);
    EXPECT_EQ(Pixel(8, 0).r, 0);
    EXPECT_EQ(Pixel(1, 0).r, 255);

    // The 16-bit samples 0x1234, 0 and 0xFFFF are reduced to their high bytes 0x12, 0 and 0xFF
    // when the pixel format is not native.
    const std::string deep = std::string("P6 1 1 65535\n") + char(0x12) + char(0x34) + char(0) + char(0) + char(0xFF) +
                             char(0xFF);
    LoadText(deep);
    EXPECT_EQ(io_.IEBitmap()->GetPixelFormat(), ie24RGB);
    EXPECT_EQ(Pixel(0, 0), (TBGRPixel{255, 0, 0x12}));
    EXPECT_EQ(io_.Params().BitsPerSample, 16);
    io_.SetNativePixelFormat(true);
    LoadText(deep);
    ASSERT_EQ(io_.IEBitmap()->GetPixelFormat(), ieRGB48);
    EXPECT_EQ(io_.IEBitmap()->GetPixel48(0, 0), (TRGB48{0x1234, 0, 0xFFFF}));
    io_.SaveToFile(Path("deep.ppm").string());
    // With ieRGB48 kept, saving must reproduce the input byte for byte, including the 65535
    // maximum.
    EXPECT_EQ(ReadBytes(Path("deep.ppm")), Bytes(deep.begin(), deep.end()));
}

TEST_F(PnmCodecTest, CommentsComeBackOnSaving) {
    // Leading and trailing spaces around a comment are trimmed, so "#  by hand  " is kept as "by
    // hand".
    LoadText(std::string("P6\n# made\n#  by hand  \n1 1 255\n") + "abc", "in.ppm");
    ASSERT_EQ(io_.Params().PnmComments.Count(), 2);
    EXPECT_EQ(io_.Params().PnmComments[1], "by hand");
    io_.SaveToFile(Path("out.ppm").string());
    // Pins the writer's exact bytes, so any change to the spacing of the header or comments breaks
    // this check.
    const std::string expected = "P6 \n# made\n\n# by hand\n1 1 255\nabc";
    EXPECT_EQ(ReadBytes(Path("out.ppm")), Bytes(expected.begin(), expected.end()));
}

// A header claiming far more than its data holds costs no more than the data: nothing is
// allocated.
TEST_F(PnmCodecTest, DataFarShortOfItsSizeIsRefusedBeforeAllocating) {
    // 16000 x 16000 pixels would need hundreds of megabytes, while each file below carries at most
    // a few thousand bytes.
    const std::string huge = "16000 16000";
    for (const std::string& file : {"P3\n" + huge + "\n255\n1 2 3\n", "P6 " + huge + " 255\n" + std::string(280, 'x'),
                                    "P2 " + huge + " 255\n1 2 3", "P5 " + huge + " 255\n" + std::string(300, 'x'),
                                    "P1 " + huge + "\n" + std::string(300, '1'),
                                    "P4 " + huge + "\n" + std::string(3000, 'x')}) {
        SCOPED_TRACE(file.substr(0, 2));
        TReadWarnings warnings;
        {
            TReadWarningsScope scope(warnings);
            LoadText(file);
        }
        EXPECT_TRUE(io_.Aborting);
        EXPECT_TRUE(io_.IEBitmap()->IsEmpty());
        // The header was still parsed, since Width is recorded, but no bitmap was allocated.
        EXPECT_EQ(io_.Params().Width, 16000);
        EXPECT_NE(warnings.Refusal.find("portable anymap"), std::string::npos) << warnings.Refusal;
    }
}

// A large picture cut short keeps the rows its data holds unless the data could not fill a
// sixteenth of what the file's own samples need; then nothing is made. Each kind is measured by
// its own encoding, not by the picture it loads as.
TEST_F(PnmCodecTest, ACutPictureIsRefusedOnlyBelowASixteenthOfItsSamples) {
    for (const PnmKind& kind : kLargePnmKinds) {
        const CutPnmFile file(kind);
        const auto load = [&](int percent) {
            io_.IEBitmap()->FreeImage(true);  // a refused load leaves the last picture
            TReadWarnings warnings;
            const TReadWarningsScope scope(warnings);
            LoadText(file.CutAt(percent));
            EXPECT_TRUE(io_.Aborting);
            return warnings;
        };
        // Below the threshold the bitmap stays empty and the refusal text says how far the data is
        // from the size.
        for (const int percent : kPercentsRefused) {
            SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(percent) + " %");
            const TReadWarnings warnings = load(percent);
            EXPECT_TRUE(io_.IEBitmap()->IsEmpty());
            EXPECT_NE(warnings.Refusal.find("far from the"), std::string::npos) << warnings.Refusal;
        }
        // Above it the picture keeps its full size, there is no refusal, and CutShort is set; the
        // last row, never delivered, stays black.
        for (const int percent : kPercentsKept) {
            SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(percent) + " %");
            const TReadWarnings warnings = load(percent);
            EXPECT_EQ(warnings.Refusal, "");
            EXPECT_TRUE(warnings.CutShort);
            ASSERT_EQ(io_.IEBitmap()->GetWidth(), kind.Side);
            ASSERT_EQ(io_.IEBitmap()->GetHeight(), kind.Side);
            EXPECT_EQ(Pixel(kind.Side - 1, 0), (TBGRPixel{255, 255, 255}));
            EXPECT_EQ(Pixel(0, kind.Side - 1), (TBGRPixel{0, 0, 0}));
        }
    }
}

// Rows the data delivered stay, the others are black, and reading stops where the data does.
TEST_F(PnmCodecTest, DataCutShortKeepsWhatItDelivered) {
    struct Case {
        const char* name;
        std::string file;
        int height;
        TBGRPixel last;  // the last pixel delivered
        int lastX, lastY;
        int rowsRead;  // rows begun before the data ended
    };
    std::string pixmap = "P6 64 64 255\n";
    // 64 * 32 * 3 = 6144 bytes fill exactly 32 rows. Values cycle through i % 251, and 251 does
    // not divide the 192-byte row length, so rows differ from each other.
    for (int i = 0; i < 64 * 32 * 3; ++i) pixmap.push_back(static_cast<char>(i % 251));
    const std::string wholeRows = pixmap;
    // Three more bytes give one pixel of row 32, which is why that case expects 33 rows begun.
    pixmap += "\x07\x08\x09";
    // The P1 case has 7 digits for 4-pixel rows, so the last is at (2, 1), a 0 read as white. The
    // P4 case uses 2 bytes per row, so its third byte covers pixels 0 to 7 of row 1, and (7, 1) is
    // a white bit.
    const std::vector<Case> cases{
        {"binary pixmap, half its rows and a pixel", pixmap, 64, {9, 8, 7}, 0, 32, 33},
        {"ascii pixmap of 500 rows, one pixel", "P3 500 500 255\n1 2 3", 500, {3, 2, 1}, 0, 0, 1},
        {"ascii greymap within a row", "P2 4 3 255\n1 2 3 4 5 6", 3, {6, 6, 6}, 1, 1, 2},
        {"ascii bitmap, digits packed", "P1 4 3\n0000000", 3, {255, 255, 255}, 2, 1, 2},
        {"binary bitmap", "P4 9 3\n\x80\x80\x80", 3, {255, 255, 255}, 7, 1, 2},
    };
    int progressReports = 0;
    io_.OnProgress = [&](TZozozUdIO&, int) { ++progressReports; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReadWarnings warnings;
        progressReports = 0;
        {
            TReadWarningsScope scope(warnings);
            LoadText(c.file);
        }
        EXPECT_TRUE(io_.Aborting);
        EXPECT_TRUE(warnings.CutShort);
        ASSERT_EQ(io_.IEBitmap()->GetHeight(), c.height);
        EXPECT_EQ(Pixel(c.lastX, c.lastY), c.last);
        // The pixel after the last delivered one wraps to the start of the next row when it falls
        // past the width.
        const int nextX = (c.lastX + 1) % io_.IEBitmap()->GetWidth();
        EXPECT_EQ(Pixel(nextX, nextX == 0 ? c.lastY + 1 : c.lastY), (TBGRPixel{0, 0, 0}));
        EXPECT_EQ(Pixel(0, c.height - 1), (TBGRPixel{0, 0, 0}));
        // One report before each row begun, and the final one.
        EXPECT_EQ(progressReports, c.rowsRead + 1);
    }
    TReadWarnings warnings;
    {
        TReadWarningsScope scope(warnings);
        // The same 32 full rows under a header claiming only 32 rows must load without abort or
        // cut-short flag.
        LoadText("P6 64 32 255\n" + wholeRows.substr(wholeRows.find('\n') + 1));
    }
    EXPECT_FALSE(io_.Aborting);
    EXPECT_FALSE(warnings.CutShort);
    // The last pixel's bytes are 6141 to 6143, and blue comes from the last of them.
    EXPECT_EQ(Pixel(63, 31), (TBGRPixel{static_cast<uint8_t>((64 * 32 * 3 - 1) % 251),
                                        static_cast<uint8_t>((64 * 32 * 3 - 2) % 251),
                                        static_cast<uint8_t>((64 * 32 * 3 - 3) % 251)}));
}

// netpbm's variants load with ImageMagick's pixels; our files read back in ImageMagick.
TEST_F(PnmCodecTest, AgreesWithNetpbmAndImageMagick) {
    VANTREL_REQUIRE_ORACLE(HasImageMagick() && HasTool("pnmtoplainpnm"), "ImageMagick and netpbm");
    WritePpm(*TestScene(41, 19), Path("scene.ppm").string());
    const std::string scene = Path("scene.ppm").string();
    // The variants cover all six P types, plus maxima of 15 and 1000 made with pamdepth.
    const std::vector<std::pair<std::string, std::string>> variants{
        {"cat '" + scene + "'", "p6.ppm"},
        {"pnmtoplainpnm '" + scene + "'", "p3.ppm"},
        {"ppmtopgm '" + scene + "'", "p5.pgm"},
        {"ppmtopgm '" + scene + "' | pamdepth 15", "p5_15.pgm"},
        {"ppmtopgm '" + scene + "' | pnmtoplainpnm", "p2.pgm"},
        {"ppmtopgm '" + scene + "' | pamthreshold | pamtopnm", "p4.pbm"},
        {"ppmtopgm '" + scene + "' | pamthreshold | pamtopnm | pnmtoplainpnm", "p1.pbm"},
        {"pamdepth 1000 '" + scene + "'", "p6_1000.ppm"},
    };
    for (const auto& [command, name] : variants) {
        ASSERT_TRUE(RunTool(command + " > '" + Path(name).string() + "'")) << name;
        io_.LoadFromFile(Path(name).string());
        ASSERT_FALSE(io_.Aborting) << name;
        const auto expected = DecodeWithImageMagick(Path(name), folder_.Path());
        ASSERT_TRUE(expected) << name;
        // The difference is computed for every variant but only checked for those other than the
        // maximum-1000 one.
        const std::string difference = FirstDifference(*io_.IEBitmap(), *expected);
        if (name == "p6_1000.ppm") {
            // Scaling rounds differently: within one level.
            auto ours = AsRGB(*io_.IEBitmap());
            EXPECT_GT(Psnr(*ours, *expected), 45) << name;
        } else {
            EXPECT_EQ(difference, "") << name;
        }
        // Whatever was loaded, saving it and decoding with ImageMagick must match exactly,
        // including the maximum-1000 variant.
        io_.SaveToFile(Path("saved.ppm").string());
        const auto back = DecodeWithImageMagick(Path("saved.ppm"), folder_.Path());
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(FirstDifference(*io_.IEBitmap(), *back), "") << name;
    }
}

}  // namespace
}  // namespace vantrel
