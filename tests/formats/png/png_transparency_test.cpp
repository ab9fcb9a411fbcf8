/*
 * Checks how TPNGImage writes and reloads a transparent colour: palette images get tRNS alpha up
 * to the transparent entry, RGB images get the colour as three 16-bit samples, and saving replaces
 * or drops the chunk to match the current transparency. libpng decodes the saved files as the
 * independent reader.
 */
#include <gtest/gtest.h>

#include "artifacts_folder.h"
#include "formats/png/png_image.h"
#include "support/oracles/libpng_oracle.h"
#include "formats/png/png_test_support.h"

namespace vantrel {
namespace {

using namespace png_test;
using testing::DecodeWithLibpng;
using testing::PngDecode;

// No painted non-hole pixel can equal this colour, because those all have green 90.
constexpr PlatformColor kHole = RGB(10, 200, 30);

void Paint(TPNGImage& image) {
    image.SetSize(6, 4);
    for (int y = 0; y < 4; ++y) {
        // Pixels where x + y is a multiple of 3 get the hole colour, such as (0, 0), (1, 2) and
        // (3, 0); the rest range to red 200 and blue 180.
        for (int x = 0; x < 6; ++x) image.Canvas().SetPixel(x, y, (x + y) % 3 == 0 ? kHole : RGB(x * 40, 90, y * 60));
    }
    image.SetTransparentColor(kHole);
    image.SetTransparent(true);
}

TEST(PNGImageTransparency, PaletteImageWritesAlphaUpToItsTransparentEntry) {
    TPNGImage image;
    image.SetPixelFormat(pf8bit);
    std::vector<RGBQUAD> palette;
    for (int i = 0; i < 16; ++i) palette.push_back(RGBQUAD{uint8_t(i * 16), uint8_t(i * 5), uint8_t(255 - i), 0});
    // RGBQUAD lists blue first, so {30, 200, 10} is RGB(10, 200, 30), i.e. kHole, at index 5.
    palette[5] = RGBQUAD{30, 200, 10, 0};  // the transparent colour, stored blue first
    image.SetColors(palette);
    Paint(image);
    const auto path = test::ArtifactsFolder("png_image") / "transparent_palette.png";
    image.SaveToFile(path);
    const std::optional<PngDecode> decoded = DecodeWithLibpng(ReadFile(path));
    ASSERT_TRUE(decoded);
    ASSERT_FALSE(decoded->TrnsAlpha.empty());
    // The alpha list is expected to end at the transparent entry, so its last index names that
    // entry.
    const size_t hole = decoded->TrnsAlpha.size() - 1;
    EXPECT_EQ(decoded->TrnsAlpha[hole], 0);
    for (size_t i = 0; i < hole; ++i) EXPECT_EQ(decoded->TrnsAlpha[i], 255);
    // The saved index must match the image's own palette entry holding kHole.
    const RGBQUAD entry = image.Colors()[hole];
    EXPECT_EQ(RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue), kHole);

    TPNGImage reloaded;
    reloaded.LoadFromFile(path);
    EXPECT_TRUE(reloaded.Transparent());
    EXPECT_EQ(reloaded.TransparentColor(), kHole);
}

TEST(PNGImageTransparency, RgbImageWritesItsColourAsSixteenBitSamples) {
    TPNGImage image;
    image.SetPixelFormat(pf24bit);
    Paint(image);
    const auto path = test::ArtifactsFolder("png_image") / "transparent_rgb.png";
    image.SaveToFile(path);
    const std::optional<PngDecode> decoded = DecodeWithLibpng(ReadFile(path));
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(decoded->TrnsRgb);
    // The 8-bit levels 10, 200 and 30 are stored unscaled as 16-bit sample values.
    EXPECT_EQ(*decoded->TrnsRgb, (std::array<uint16_t, 3>{10, 200, 30}));

    TPNGImage reloaded;
    reloaded.LoadFromFile(path);
    EXPECT_TRUE(reloaded.Transparent());
    EXPECT_EQ(reloaded.TransparentColor(), kHole);
    // Saving again replaces the chunk rather than adding a second one.
    const std::vector<std::string> types = ChunkTypes(SaveBytes(reloaded));
    EXPECT_EQ(std::count(types.begin(), types.end(), "tRNS"), 1);
}

TEST(PNGImageTransparency, OpaqueImageDropsTheChunkItWasLoadedWith) {
    TPNGImage image;
    // The fixture's tRNS colour is expected to come back as RGB(10, 20, 30).
    image.LoadFromFile(Fixture("rgb_trns.png"));
    ASSERT_TRUE(image.Transparent());
    EXPECT_EQ(image.TransparentColor(), RGB(10, 20, 30));
    image.SetTransparent(false);
    const std::vector<std::string> types = ChunkTypes(SaveBytes(image));
    EXPECT_EQ(std::count(types.begin(), types.end(), "tRNS"), 0);
}

}  // namespace
}  // namespace vantrel
