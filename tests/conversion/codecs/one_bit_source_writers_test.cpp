#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "conversion/codecs/codec_fixtures.h"
#include "conversion/codecs/codec_test_support.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/tga_codec.h"
#include "support/oracles/libpng_oracle.h"
#include "support/oracles/netpbm_oracle.h"

// A source read at one bit per sample (a two-colour GIF, a 1-bit PNG) asks the PNG and TGA
// writers for one bit: they give it to a picture of one or two colours, in those colours, and
// dither to black and white only a picture of greys from a black-and-white source.
namespace vantrel::one_bit_source_writers {
namespace {

using namespace vantrel::testing;

constexpr int kWidth = 12;
constexpr int kHeight = 4;
const TRgb kRed{255, 0, 0}, kBlue{0, 0, 255};

// The source's palette as its reader noted it; empty for a grey source.
const std::vector<TBgrTriple> kRedBluePalette{{0, 0, 255}, {255, 0, 0}};
const std::vector<TBgrTriple> kBlackWhitePalette{{0, 0, 0}, {255, 255, 255}};
const std::vector<TBgrTriple> kGreySource{};

using Picture = std::function<TRgb(int x, int y)>;

// How each writer stores the picture.
struct PngForm {
    int colorType, depth, paletteSize;
};
struct TgaForm {
    int imageType, depth;
};
constexpr PngForm kPngOneEntry{PNG_COLOR_TYPE_PALETTE, 1, 1}, kPngTwoEntries{PNG_COLOR_TYPE_PALETTE, 1, 2},
    kPngTrueColour{PNG_COLOR_TYPE_RGB, 8, 0};
constexpr TgaForm kTgaMapped{1, 8}, kTgaGrey{3, 8}, kTgaTrueColour{2, 24};

struct Case {
    const char* name;
    Picture picture;
    std::vector<TBgrTriple> sourcePalette;
    PngForm png;
    TgaForm tga;
    bool exact;  // the pixels come back as they are, else as black and white
};

const Case kCases[] = {
    {"one colour", [](int, int) { return kRed; }, kRedBluePalette, kPngOneEntry, kTgaMapped, true},
    {"two colours", [](int x, int) { return x % 3 ? kRed : kBlue; }, kRedBluePalette, kPngTwoEntries, kTgaMapped, true},
    {"two greys", [](int x, int) { return Grey(x % 2 ? 64 : 192); }, kBlackWhitePalette, kPngTwoEntries, kTgaGrey,
     true},
    {"colour blends", [](int x, int) { return TRgb{20 * x, 0, 255 - 20 * x}; }, kRedBluePalette, kPngTrueColour,
     kTgaTrueColour, true},
    {"greys of a colour source", [](int x, int) { return Grey(20 * x); }, kRedBluePalette, kPngTrueColour,
     kTgaTrueColour, true},
    {"colours of a black-and-white source", [](int x, int) { return TRgb{20 * x, 0, 0}; }, kBlackWhitePalette,
     kPngTrueColour, kTgaTrueColour, true},
    {"greys of a black-and-white source", [](int x, int) { return Grey(20 * x); }, kBlackWhitePalette, kPngTwoEntries,
     kTgaGrey, false},
    {"greys of a grey source", [](int x, int) { return Grey(20 * x); }, kGreySource, kPngTwoEntries, kTgaGrey, false},
};

// The case's picture as the writer stores it for a 1-bit source of the case's palette.
std::vector<uint8_t> WrittenBy(bool (*write)(TStream&, TBitmap&, TIParams&), const Case& c) {
    const auto bitmap = TrueColourBitmap(kWidth, kHeight, c.picture);
    TIParams params;
    params.BitsPerSample = 1;
    params.SamplesPerPixel = 1;
    params.SetPalette(c.sourcePalette.data(), static_cast<int32_t>(c.sourcePalette.size()));
    TMemoryStream out;
    EXPECT_TRUE(write(out, *bitmap, params));
    return out.Data();
}

// The decoded pixels (8-bit red, green, blue) match the picture, or are black and white only.
::testing::AssertionResult PixelsAre(const std::vector<uint8_t>& rgb, const Case& c) {
    if (rgb.size() != size_t{3} * kWidth * kHeight) return ::testing::AssertionFailure() << "size " << rgb.size();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = rgb.data() + 3 * (y * kWidth + x);
            const TRgb want = c.picture(x, y);
            const bool fits = c.exact ? p[0] == want.red && p[1] == want.green && p[2] == want.blue
                                      : p[0] == p[1] && p[1] == p[2] && (p[0] == 0 || p[0] == 255);
            if (!fits) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << ": " << +p[0] << "," << +p[1] << "," << +p[2];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(OneBitSourceWriters, PngKeepsTheColoursAndDithersOnlyBlackAndWhiteSources) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = WrittenBy(WritePngStream, c);
        const std::optional<TOraclePng> png = DecodePng(file);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(png->colorType, c.png.colorType);
        EXPECT_EQ(png->bitDepth, c.png.depth);
        EXPECT_EQ(png->palette.size(), static_cast<size_t>(c.png.paletteSize));
        const std::optional<PngDecode> decoded = DecodeWithLibpng(file);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_TRUE(PixelsAre(decoded->Rgb, c));
    }
}

// A 1-bit picture is stored at 8 bits, which netpbm reads: grey levels for greys, else mapped.
TEST(OneBitSourceWriters, TgaKeepsTheColoursAndDithersOnlyBlackAndWhiteSources) {
    VANTREL_REQUIRE_ORACLE(HasTool("tgatoppm"), "netpbm");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = WrittenBy(WriteTgaStream, c);
        ASSERT_GT(file.size(), 18u);
        EXPECT_EQ(file[2], c.tga.imageType);
        EXPECT_EQ(file[16], c.tga.depth);
        const std::optional<std::vector<uint8_t>> ppm = RunFilter("tgatoppm", file);
        ASSERT_TRUE(ppm.has_value()) << "netpbm refuses the file";
        EXPECT_TRUE(PixelsAre(ParseNetpbm(AsText(*ppm)).rgb, c));
    }
}

}  // namespace
}  // namespace vantrel::one_bit_source_writers
