/*
 * Tests TPNGImage end to end on the PNG files in the fixtures folder and on new bitmaps, using
 * libpng to decode and the pngcheck tool to validate saved files. Loading must match libpng's RGB
 * except for the gamma fixture, whose samples the class corrects. Saving must keep pixels, write
 * no interlacing and keep selected ancillary chunks byte for byte. Further tests pin down IDAT
 * merging, palette widening, the chunks written for new images, picture registration, progress
 * reports, Assign, and the chunks dropped when the layout changes.
 */
#include "support/build_tree.h"
#include "formats/png/png_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "artifacts_folder.h"
#include "support/oracles/libpng_oracle.h"
#include "formats/png/png_test_support.h"
#include "platform/graphics/picture.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using namespace png_test;
using testing::DecodeWithLibpng;
using testing::PngDecode;

std::vector<std::string> FixtureNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(vantrel::testing::FixturesFolder() / "png")) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    // Sorted because directory iteration order is unspecified, so failures are listed in a stable
    // order.
    std::sort(names.begin(), names.end());
    return names;
}

// Files whose gAMA chunk makes the class correct the samples, which libpng leaves alone.
bool HasFileGamma(const std::string& name) { return name == "gamma.png"; }

void ExpectPngcheckPasses(const fs::path& file) {
    // -q asks for quiet output, which is discarded anyway; only the exit status counts, and it
    // must be 0.
    const std::string command = "pngcheck -q '" + file.string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << file;
}

void ExpectNear(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected, int tolerance,
                const std::string& what) {
    // An ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        // The uint8_t operands are promoted to int, so the difference can be negative before abs.
        ASSERT_LE(std::abs(actual[i] - expected[i]), tolerance) << what << " at byte " << i;
    }
}

TEST(PNGImage, LoadsEveryFixtureAsLibpngDecodesIt) {
    for (const std::string& name : FixtureNames()) {
        const std::vector<uint8_t> file = ReadFile(Fixture(name));
        const std::optional<PngDecode> oracle = DecodeWithLibpng(file);
        ASSERT_TRUE(oracle) << name;
        TPNGImage image;
        LoadBytes(image, file);
        // Size must agree even for the gamma fixture, whose pixels are not compared.
        ASSERT_EQ(image.Width(), oracle->Width) << name;
        ASSERT_EQ(image.Height(), oracle->Height) << name;
        if (HasFileGamma(name)) continue;
        EXPECT_EQ(RgbOf(image), oracle->Rgb) << name;
    }
}

TEST(PNGImage, RoundTripOfEveryFixtureKeepsPixelsAndChunks) {
    // Saved files stay in the artifacts folder under their fixture names.
    const fs::path folder = test::ArtifactsFolder("png_image");
    for (const std::string& name : FixtureNames()) {
        const std::vector<uint8_t> source = ReadFile(Fixture(name));
        TPNGImage image;
        LoadBytes(image, source);
        const fs::path saved = folder / name;
        image.SaveToFile(saved);
        ExpectPngcheckPasses(saved);
        const std::vector<uint8_t> written = ReadFile(saved);
        const std::optional<PngDecode> before = DecodeWithLibpng(source);
        const std::optional<PngDecode> after = DecodeWithLibpng(written);
        ASSERT_TRUE(after) << name;
        // A saved file is expected to be non-interlaced even when the fixture was interlaced.
        EXPECT_EQ(after->Interlace, 0) << name;
        // The gamma fixture may differ from libpng's reading of the source by 2 per byte; every
        // other fixture must match exactly.
        ExpectNear(after->Rgb, before->Rgb, HasFileGamma(name) ? 2 : 0, name);
        // Every kept ancillary chunk comes back byte for byte.
        std::vector<std::vector<uint8_t>> written_chunks;
        // RawChunk bytes span length, type, data and CRC, as the tEXt test slices them, so a match
        // means an identical chunk.
        for (const RawChunk& chunk : ChunksOf(written)) written_chunks.push_back(chunk.Bytes);
        for (const RawChunk& chunk : ChunksOf(source)) {
            if (chunk.Type == "pHYs" || chunk.Type == "tIME" || chunk.Type == "tEXt" || chunk.Type == "cHRM") {
                EXPECT_NE(std::find(written_chunks.begin(), written_chunks.end(), chunk.Bytes), written_chunks.end())
                    << name << " lost " << chunk.Type;
            }
        }
    }
}

TEST(PNGImage, SplitImageDataLoadsAsOneChunk) {
    TPNGImage image;
    LoadBytes(image, ReadFile(Fixture("split_idat.png")));
    TPNGImage whole;
    LoadBytes(whole, ReadFile(Fixture("phys_time_text.png")));
    // The split fixture must give the same pixels as the single-chunk one.
    EXPECT_EQ(RgbOf(image), RgbOf(whole));
    int dataChunks = 0;
    for (int i = 0; i < image.ChunkList().Count(); ++i) {
        // Loaded image data is kept as one IDAT chunk in the list, so exactly one is counted.
        dataChunks += image.ChunkList().ChunkAt(i).ChunkType == ChunkTypeOf("IDAT");
    }
    EXPECT_EQ(dataChunks, 1);
}

TEST(PNGImage, TwoBitPaletteWidensToFourBitsWithRepeatedPalette) {
    TPNGImage image;
    LoadBytes(image, ReadFile(Fixture("palette2.png")));
    // 2-bit indices are widened to 4 bits.
    ASSERT_EQ(image.PixelFormat(), pf4bit);
    const auto colors = image.Colors();
    ASSERT_GE(colors.size(), 16u);
    for (int i = 4; i < 16; ++i) {
        // Entries 4 to 15 repeat the first four, so an index keeps its colour as long as its low
        // two bits are unchanged.
        EXPECT_EQ(colors[i].rgbRed, colors[i % 4].rgbRed);
        EXPECT_EQ(colors[i].rgbBlue, colors[i % 4].rgbBlue);
    }
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x) {
            // Two pixels per byte, with the even column in the high nibble.
            const int index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15;
            // Each widened index must be 0, 5, 10 or 15: the 2-bit value 2 as 1010 is 10, and 10 %
            // 4 = 2 picks the same colour.
            EXPECT_EQ(index % 5, 0) << x << "," << y;
        }
    }
}

TEST(PNGImage, NewBitmapsWriteTheExpectedChunksAndPixels) {
    const fs::path folder = test::ArtifactsFolder("png_image");
    struct Case {
        TPixelFormat Format;
        const char* File;
        int ColorType;
        int BitDepth;
    };
    // pf1bit, pf4bit and pf8bit are written as palette images (type 3) at their own depth; pf24bit
    // and pf32bit as 8-bit RGB (type 2).
    for (const Case& c : {Case{pf1bit, "new_1bit.png", 3, 1}, Case{pf4bit, "new_4bit.png", 3, 4},
                          Case{pf8bit, "new_8bit.png", 3, 8}, Case{pf24bit, "new_24bit.png", 2, 8},
                          Case{pf32bit, "new_32bit.png", 2, 8}}) {
        TPNGImage image;
        image.SetPixelFormat(c.Format);
        image.SetSize(13, 7);
        for (int y = 0; y < 7; ++y) {
            // Colours vary by column, row and their product, so pixels differ across the image.
            for (int x = 0; x < 13; ++x) image.Canvas().SetPixel(x, y, RGB(x * 19, y * 36, (x * y * 7) & 255));
        }
        const fs::path saved = folder / c.File;
        image.SaveToFile(saved);
        ExpectPngcheckPasses(saved);
        const std::vector<uint8_t> written = ReadFile(saved);
        // Palette images add PLTE after IHDR, and every new file carries one tEXt before its data.
        const std::vector<std::string> expected =
            c.ColorType == 3 ? std::vector<std::string>{"IHDR", "PLTE", "tEXt", "IDAT", "IEND"}
                             : std::vector<std::string>{"IHDR", "tEXt", "IDAT", "IEND"};
        EXPECT_EQ(ChunkTypes(written), expected) << c.File;
        const std::optional<PngDecode> decoded = DecodeWithLibpng(written);
        ASSERT_TRUE(decoded) << c.File;
        EXPECT_EQ(decoded->ColorType, c.ColorType) << c.File;
        EXPECT_EQ(decoded->BitDepth, c.BitDepth) << c.File;
        // libpng's reading of the file must equal the image's own RGB.
        EXPECT_EQ(decoded->Rgb, RgbOf(image)) << c.File;
    }
}

TEST(PNGImage, NewTextChunkNamesTheProgramWithoutTerminatingZero) {
    TPNGImage image;
    image.SetPixelFormat(pf8bit);
    image.SetSize(2, 2);
    for (const RawChunk& chunk : ChunksOf(SaveBytes(image))) {
        if (chunk.Type != "tEXt") continue;
        // Bytes 0 to 7 are length and type and the last four are the CRC, so what lies between is
        // the data.
        const std::string data(chunk.Bytes.begin() + 8, chunk.Bytes.end() - 4);
        // The keyword, one zero separator and the seven-byte program name with nothing after it
        // make 16 bytes.
        EXPECT_EQ(data, std::string("Software\0Vantrel", 16));
    }
}

TEST(PNGImage, IsThePictureClassForPngFiles) {
    // Registration must come before TPicture loads a file, so that it can choose TPNGImage for the
    // PNG.
    RegisterPNGFormat();
    TPicture picture;
    picture.LoadFromFile(Fixture("grey16.png"));
    EXPECT_NE(dynamic_cast<TPNGImage*>(picture.Graphic()), nullptr);
}

TEST(PNGImage, ReportsDrawingProgressPerRowOrPass) {
    // Expected report counts for each fixture; the 7 for the interlaced one matches the seven
    // Adam7 passes.
    for (const auto& [name, reports] : {std::pair{"colour.png", 5}, std::pair{"colour_interlaced.png", 7}}) {
        TPNGImage image;
        std::vector<int> percents;
        image.OnProgress = [&](TGraphic&, TProgressStage, uint8_t percent, bool, const TRect&, const std::string& message) {
            EXPECT_EQ(message, "Drawing...");
            percents.push_back(percent);
        };
        image.LoadFromFile(Fixture(name));
        ASSERT_EQ(static_cast<int>(percents.size()), reports) << name;
        // Percentages must never go down during a load.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << name;
    }
}

TEST(PNGImage, AssignCopiesEveryChunk) {
    TPNGImage source;
    LoadBytes(source, ReadFile(Fixture("phys_time_text.png")));
    TPNGImage copy;
    copy.Assign(source);
    ASSERT_EQ(copy.ChunkList().Count(), source.ChunkList().Count());
    for (int i = 0; i < source.ChunkList().Count(); ++i) {
        EXPECT_EQ(copy.ChunkList().ChunkAt(i).ChunkType, source.ChunkList().ChunkAt(i).ChunkType);
        // Chunk data must be equal byte for byte, in the same order.
        EXPECT_EQ(copy.ChunkList().ChunkAt(i).Data.Data(), source.ChunkList().ChunkAt(i).Data.Data());
    }
    // The same chunks and pixels must save to identical files.
    EXPECT_EQ(SaveBytes(copy), SaveBytes(source));
}

TEST(PNGImage, ChangedLayoutDropsTheChunksThatFollowTheOldHeader) {
    TPNGImage image;
    // Loading this fixture changes its layout. The save must drop bKGD yet keep one tIME, and
    // libpng must still read the file.
    LoadBytes(image, ReadFile(Fixture("grey_alpha.png")));
    const std::vector<uint8_t> written = SaveBytes(image);
    const std::vector<std::string> types = ChunkTypes(written);
    EXPECT_EQ(std::count(types.begin(), types.end(), "bKGD"), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), "tIME"), 1);
    EXPECT_TRUE(DecodeWithLibpng(written));
}

}  // namespace
}  // namespace vantrel
