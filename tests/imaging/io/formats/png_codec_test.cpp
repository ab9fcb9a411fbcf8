/*
 * Tests the PNG codec against ImageMagick and pngcheck. The reading tests cover files ImageMagick
 * makes in each colour type, depth, interlace mode and transparency form, and the project's PNG
 * and GIF fixtures. Other tests check native pixel formats and resolution, a truncated file and a
 * hostile header. The writing tests choose the output layout through Params().SamplesPerPixel and
 * BitsPerSample, and check that ImageMagick reads back the exact colours and alpha. Most tests use
 * CodecFileTest's File() to name scratch files and are skipped when the tools they need are
 * missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/build_tree.h"
#include "imaging/io/formats/ie_png_codec.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"
#include "coding/lzw_coders.h"
#include "imaging/io/formats/codec_test_support.h"
#include "imaging/io/formats/magick_pixels.h"
#include "platform/errors.h"

namespace vantrel {
namespace {

using testing::CountDifferences;
using testing::MagickMake;
using testing::MagickRgba;

using PngCodecTest = testing::CodecFileTest;

// One ImageMagick-made input, with the alpha and per-sample tolerance that the comparison with
// ImageMagick's decoding allows.
struct TMagickPng {
    const char* name;
    const char* arguments;  // ImageMagick's making of the file
    bool alpha;
    int tolerance = 0;  // 16-bit samples: ImageMagick rounds exact halves to even
};

// Every colour type and depth, interlacing and transparency chunks, as ImageMagick writes them.
TEST_F(PngCodecTest, ReadsWhatImageMagickDecodes) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // Each argument string ends with an ImageMagick output prefix such as "PNG8:", and the file
    // name appended when the file is made completes it.
    const TMagickPng cases[] = {
        {"grey8", "-size 19x7 gradient:black-white -type Grayscale -depth 8 PNG8:", false},
        {"grey16", "-size 19x7 gradient:black-white -depth 16 -type Grayscale PNG:", false, 1},
        {"grey2", "-size 19x7 gradient:black-white -depth 2 -type Grayscale PNG:", false},
        {"bilevel", "-size 19x7 pattern:checkerboard -monochrome PNG:", false},
        {"rgb", "-size 19x7 plasma:fractal -seed 3 PNG24:", false},
        {"rgb48", "-size 19x7 gradient:red-blue -depth 16 PNG48:", false, 1},
        {"rgba", "-size 19x7 gradient:red-none PNG32:", true},
        {"rgba64", "-size 19x7 gradient:red-none -depth 16 PNG64:", true, 1},
        {"palette-trns", "-size 19x7 gradient:red-none -colors 5 PNG8:", true},
        {"interlaced", "-size 33x17 gradient:red-none -interlace PNG PNG32:", true},
        {"palette2", "-size 19x7 xc:red -fill blue -draw 'point 3,3' -type Palette -depth 1 PNG8:", false},
    };
    for (const TMagickPng& c : cases) {
        const std::string file = File(std::string(c.name) + ".png");
        ASSERT_TRUE(MagickMake(std::string(c.arguments) + file)) << c.name;
        TZozozUdIO io;
        // Zero differences are expected within the case's tolerance, which is 1 only for the
        // 16-bit cases.
        EXPECT_EQ(testing::LoadAndCompareWithMagick(io, file, c.alpha, c.tolerance), 0) << c.name;
        // The loaded bitmap must have an alpha channel exactly when the case says so, whether that
        // comes from a channel or from palette transparency.
        EXPECT_EQ(io.IEBitmap()->HasAlphaChannel(), c.alpha) << c.name;
    }
}

// The PNG and GIF fixtures of the project load as ImageMagick decodes them.
TEST(PngGifFixtures, LoadAsImageMagickDecodesThem) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    // The list includes GIF files, which are LZW coded, so the coders are installed before
    // loading.
    InstallLzwCoders();
    const std::string fixtures = vantrel::testing::FixturesFolder().string();
    std::vector<std::string> files;
    // Takes every .png file and every file whose name starts with "plasma" from both folders,
    // except .ppm files.
    for (const char* folder : {"/png", "/gif"})
        for (const auto& entry : std::filesystem::directory_iterator(fixtures + folder))
            if (entry.path().extension() == ".png" || entry.path().filename().string().starts_with("plasma"))
                if (entry.path().extension() != ".ppm") files.push_back(entry.path().string());
    // Requiring more than ten files keeps an empty or wrong fixtures folder from passing with
    // nothing checked.
    ASSERT_GT(files.size(), 10u);
    for (const std::string& file : files) {
        TZozozUdIO io;
        // Whether alpha is expected and whether a tolerance of 1 applies are both judged from the
        // file name.
        const bool alpha = file.find("trns") != std::string::npos || file.find("alpha") != std::string::npos ||
                           file.find("rgba") != std::string::npos;
        EXPECT_EQ(testing::LoadAndCompareWithMagick(io, file, alpha, file.find("16") != std::string::npos ? 1 : 0), 0)
            << file;
    }
}

TEST_F(PngCodecTest, NativeFormatsAndResolution) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const std::string grey = File("grey.png"), palette = File("palette.png"), bare = File("bare.png");
    // 28.35 pixels per centimetre is 2835 per metre, and 2835 x 0.0254 is about 72.01, which reads
    // back as 72 dpi.
    ASSERT_TRUE(MagickMake("-size 8x4 gradient:black-white -define png:color-type=0 -define png:bit-depth=8 -units PixelsPerCentimeter -density 28.35 PNG:" + grey));
    ASSERT_TRUE(MagickMake("-size 8x4 gradient:red-blue -colors 4 PNG8:" + palette));
    // -strip removes the resolution chunk, so loading this file must give the default resolution.
    ASSERT_TRUE(MagickMake("-size 8x4 xc:red -strip PNG24:" + bare));
    TZozozUdIO io;
    // With native format on, grey stays ie8g and the palette file stays ie8p with its 4 entries.
    // The separate plain object below loads the same grey file as ie24RGB.
    io.Params().NativePixelFormat = true;
    io.LoadFromFile(grey);
    EXPECT_EQ(io.IEBitmap()->GetPixelFormat(), ie8g);
    EXPECT_EQ(io.Params().DpiX, 72);  // 2835 pixels per metre
    io.LoadFromFile(palette);
    EXPECT_EQ(io.IEBitmap()->GetPixelFormat(), ie8p);
    EXPECT_EQ(io.Params().ColorMapCount, 4);
    TZozozUdIO plain;
    plain.LoadFromFile(grey);
    EXPECT_EQ(plain.IEBitmap()->GetPixelFormat(), ie24RGB);
    plain.LoadFromFile(bare);
    EXPECT_EQ(plain.Params().DpiX, IEDefaultResolution().X);
}

TEST_F(PngCodecTest, ATruncatedFileKeepsItsRowsAndAborts) {
    TZozozUdIO writer;
    testing::FillTestPattern(*writer.IEBitmap(), 400, 300);
    // PNGCompression 0 is set before saving the 400 x 300 pattern in full.
    writer.Params().PNGCompression = 0;
    TMemoryStream whole;
    writer.SavePNGToStream(whole);
    ASSERT_FALSE(writer.Aborting);
    TMemoryStream cut;
    // Keeps only the first half of the bytes; row 2 lies near the start of the data, so it must
    // still match the original.
    cut.WriteBuffer(whole.Data().data(), static_cast<int64_t>(whole.Data().size() / 2));
    cut.SetPosition(0);
    TZozozUdIO io;
    io.LoadPNGFromStream(cut);
    EXPECT_TRUE(io.Aborting);
    // Even though the load aborts, the bitmap keeps its full 300-row height, not only the rows
    // that were decoded.
    ASSERT_EQ(io.IEBitmap()->GetHeight(), 300);
    for (int x = 0; x < 400; ++x) EXPECT_EQ(io.IEBitmap()->GetPixel24(x, 2), writer.IEBitmap()->GetPixel24(x, 2));
}

TEST_F(PngCodecTest, HostileHeadersFailQuietly) {
    const uint8_t huge[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                            0x7f, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    // Loads three prefixes of the same header bytes, from 4 bytes to the whole array. Each must
    // set Aborting; an exception escaping the load would fail the test.
    for (size_t size : {size_t{4}, size_t{16}, sizeof huge}) {
        TMemoryStream stream;
        stream.WriteBuffer(huge, static_cast<int64_t>(size));
        stream.SetPosition(0);
        TZozozUdIO io;
        io.LoadPNGFromStream(stream);
        EXPECT_TRUE(io.Aborting) << size;
    }
}

struct TSaveCase {
    const char* name;
    TIEPixelFormat format;
    int samplesPerPixel;
    int bitsPerSample;
    const char* expectedType;  // pngcheck's words for the colour type and depth
};

// Each picture written as asked reads back in ImageMagick as the picture, and pngcheck finds
// the file sound.
TEST_F(PngCodecTest, WritesWhatImageMagickAndPngcheckRead) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert") && testing::HasTool("pngcheck"), "ImageMagick and pngcheck");
    // The bitmap format and the requested samples and bits are set separately. For example,
    // grey-as-rgb is an ie24RGB bitmap written as 8-bit grayscale, palette4 asks for 4 bits but
    // pngcheck reports an 8-bit palette, and cmyk and rgb48 are written as 24-bit RGB.
    const TSaveCase cases[] = {
        {"rgb", ie24RGB, 3, 8, "24-bit RGB"},
        {"grey8", ie8g, 1, 8, "8-bit grayscale"},
        {"grey16", ie16g, 1, 16, "16-bit grayscale"},
        {"grey-as-rgb", ie24RGB, 1, 8, "8-bit grayscale"},
        {"palette4", ie24RGB, 1, 4, "8-bit palette"},
        {"cmyk", ieCMYK, 3, 8, "24-bit RGB"},
        {"rgb48", ieRGB48, 3, 8, "24-bit RGB"},
        {"bilevel", ie1g, 1, 1, "1-bit grayscale"},
    };
    for (const TSaveCase& c : cases) {
        TZozozUdIO io;
        TIEBitmap& picture = *io.IEBitmap();
        if (c.format == ie16g) {
            picture.Allocate(23, 9, ie16g);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 23; ++x) picture.SetPixel16(x, y, static_cast<uint16_t>(x * 2801 + y * 37));
        } else if (std::string(c.name) == "grey-as-rgb" || c.format == ie8g) {
            testing::FillTestPattern(picture, 23, 9);
            // Converting to ie8g and back to c.format leaves an RGB bitmap that holds only grey
            // values; for the grey8 case the second call repeats the first.
            picture.SetPixelFormat(ie8g);
            picture.SetPixelFormat(c.format);
        } else if (c.format == ie1g) {
            picture.Allocate(23, 9, ie1g);
            picture.Fill(0);
            // Sets every third pixel of row 4, with the most significant bit first: x = 3 is bit
            // 0x10 of byte 0.
            for (int x = 0; x < 23; x += 3) picture.GetScanLine(4)[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        } else if (std::string(c.name) == "palette4") {
            picture.Allocate(23, 9, ie24RGB);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 23; ++x) picture.SetPixel24(x, y, (x / 6) * 0x302010 + y % 2 * 0x80);
        } else {
            testing::FillTestPattern(picture, 23, 9);
            picture.SetPixelFormat(c.format);
        }
        io.Params().SamplesPerPixel = c.samplesPerPixel;
        io.Params().BitsPerSample = c.bitsPerSample;
        // A Title text entry goes into every file, and pngcheck's verbose listing must show it.
        io.Params().PNGTextKeys.Add("Title");
        io.Params().PNGTextValues.Add("checked");
        const std::string file = File(std::string(c.name) + ".png");
        io.SaveToFile(file);
        ASSERT_FALSE(io.Aborting) << c.name;
        const auto check = testing::ToolOutput("pngcheck -v '" + file + "'");
        ASSERT_TRUE(check) << c.name;
        EXPECT_NE(check->find(c.expectedType), std::string::npos) << c.name << *check;
        EXPECT_NE(check->find("Title"), std::string::npos) << c.name;
        const auto decoded = MagickRgba(file);
        ASSERT_TRUE(decoded) << c.name;
        if (c.format == ie16g) {
            // Reads the sample at (5, 3) at full 16-bit precision; it must be 5 * 2801 + 3 * 37 =
            // 14116.
            const auto sample = testing::ToolOutput("convert '" + file + "' -format '%[fx:int(p{5,3}.r*65535+0.5)]' info:");
            ASSERT_TRUE(sample);
            EXPECT_EQ(std::stoi(*sample), 5 * 2801 + 3 * 37);
        }
        TIEBitmap expected;
        expected.Assign(picture);
        // The 16-bit case is checked only through that one exact sample; every other case is
        // compared pixel for pixel.
        if (c.format != ie16g) {
            EXPECT_EQ(CountDifferences(expected, *decoded, false), 0) << c.name;
        }
    }
}

struct TAlphaOutput {
    const char* name;
    int samples;
    bool alpha;
    const char* expectedType;  // as pngcheck names the colour type
};

// Distinct colours with partial alpha: red and blue must not trade places, alpha must survive
// as a channel or (palette) as all-or-nothing transparency.
TEST_F(PngCodecTest, ColoursAndAlphaReadBackInImageMagickExact) {
    VANTREL_REQUIRE_ORACLE(testing::HasTool("convert"), "ImageMagick");
    const TAlphaOutput cases[] = {
        {"rgb", 3, false, "RGB"},
        {"rgba", 3, true, "RGB+alpha"},
        {"palette", 1, true, "palette"},
    };
    // Includes pure red, green, blue and mixed colours, so channels written in the wrong order
    // would show up.
    const TBGRPixel colours[8] = {{0, 0, 255}, {0, 255, 0},   {255, 0, 0},    {0, 255, 255},
                                  {255, 0, 255}, {10, 60, 200}, {200, 120, 30}, {255, 255, 255}};
    const uint8_t alphas[8] = {255, 128, 0, 255, 64, 255, 200, 255};
    for (const TAlphaOutput& c : cases) {
        TZozozUdIO io;
        TIEBitmap& picture = *io.IEBitmap();
        picture.Allocate(4, 2, ie24RGB);
        for (int i = 0; i < 8; ++i) {
            *picture.GetPPixels24(i % 4, i / 4) = colours[i];
            if (c.alpha) picture.GetAlphaChannel()->SetPixel8(i % 4, i / 4, alphas[i]);
        }
        // One sample per pixel asks for a palette file, three for RGB; when alpha is set, the RGB
        // case must come out as RGB+alpha.
        io.Params().SamplesPerPixel = c.samples;
        io.Params().BitsPerSample = 8;
        const std::string file = File(std::string(c.name) + ".png");
        io.SaveToFile(file);
        ASSERT_FALSE(io.Aborting) << c.name;
        const auto check = testing::ToolOutput("pngcheck -v '" + file + "'");
        ASSERT_TRUE(check) << c.name;
        EXPECT_NE(check->find(c.expectedType), std::string::npos) << c.name << *check;
        const auto decoded = MagickRgba(file);
        ASSERT_TRUE(decoded) << c.name;
        ASSERT_EQ(decoded->size(), 8u * 4) << c.name;
        for (int i = 0; i < 8; ++i) {
            const uint8_t* rgba = &(*decoded)[static_cast<size_t>(i) * 4];
            const bool opaque = alphas[i] == 255 || !c.alpha;
            // Without alpha every pixel reads back as 255. In the palette file any partial alpha
            // becomes fully transparent, so pixel 1 (alpha 128) expects 0, and the RGBA file must
            // keep 128 exactly.
            const int expectedAlpha = !c.alpha ? 255 : c.samples == 1 ? (opaque ? 255 : 0) : alphas[i];
            EXPECT_EQ(rgba[3], expectedAlpha) << c.name << " pixel " << i;
            if (expectedAlpha == 0) continue;  // a transparent palette entry has no colour of its own
            EXPECT_EQ(rgba[0], colours[i].r) << c.name << " pixel " << i;
            EXPECT_EQ(rgba[1], colours[i].g) << c.name << " pixel " << i;
            EXPECT_EQ(rgba[2], colours[i].b) << c.name << " pixel " << i;
        }
    }
}

TEST_F(PngCodecTest, ASixteenBitPaletteIsRefused) {
    TIEBitmap picture;
    testing::FillTestPattern(picture, 8, 8);
    TIOParamsVals params;
    params.SamplesPerPixel = 1;
    params.BitsPerSample = 16;
    testing::TTestProgress progress;
    TMemoryStream stream;
    // One 16-bit sample for a colour picture must throw EInvalidGraphic from IEWritePNGStream
    // rather than only set an abort flag.
    EXPECT_THROW(IEWritePNGStream(stream, picture, params, progress.Record, nullptr), EInvalidGraphic);
}

}  // namespace
}  // namespace vantrel
