/*
 * Tests the conversion code's palette helpers. It covers snapping channels and colours to web
 * levels, and building Mac, grey, adaptive, web and system palettes from a colour list. It also
 * covers fitting an optimal palette to a picture and error-diffusing a picture onto a bitmap's
 * palette. Each test builds its own inputs, so none depends on another.
 */
#include "conversion/output_palette.h"

#include <gtest/gtest.h>

#include "engine/quantize/test_pictures.h"

namespace vantrel {
namespace {

// Builds the expected entry with its flags byte at 0, so equality turns only on the three
// channels.
PALETTEENTRY Entry(int red, int green, int blue) {
    return PALETTEENTRY{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue), 0};
}

TEST(OutputPalette, WebLevelsAndColours) {
    // Each pair is a value and the web level it snaps to; the levels are multiples of 51 and each
    // change falls halfway between two of them, e.g. 25 goes down to 0 and 26 up to 51.
    const std::pair<int, int> levels[] = {{0, 0}, {25, 0}, {26, 51}, {76, 51}, {77, 102}, {127, 102}, {128, 153}, {229, 204}, {230, 255}, {255, 255}};
    for (auto [value, level] : levels) EXPECT_EQ(SnapToWebLevel(value), level) << value;
    EXPECT_TRUE(IsWebSafeColor(RGB(51, 0, 255)));
    EXPECT_FALSE(IsWebSafeColor(RGB(51, 1, 255)));
    // Each channel snaps on its own: 26 to 51, 229 to 204 and 230 to 255.
    EXPECT_EQ(SnapToWebColor(RGB(26, 229, 230)), RGB(51, 204, 255));
}

TEST(OutputPalette, MacLevelsLeaveTheRampWhenAnotherChannelIsLit) {
    // The third field of a triple shows up as the entry's red and the first as its blue.
    const TBgrTriple colors[] = {TBgrTriple{0, 0, 100}, TBgrTriple{0, 30, 100}, TBgrTriple{0, 0, 216}, TBgrTriple{5, 0, 0}};
    const TLogicalPalette mac = CreateMacPalette(colors, 4);
    ASSERT_EQ(mac.Entries.size(), 4u);
    EXPECT_EQ(mac.Entries[0], Entry(85, 0, 0));
    // With green lit as well, red 100 and green 30 take the web levels 102 and 51 from the table
    // above, where red alone at 100 went to 85.
    EXPECT_EQ(mac.Entries[1], Entry(102, 51, 0));
    EXPECT_EQ(mac.Entries[2], Entry(221, 0, 0));
    EXPECT_EQ(mac.Entries[3], Entry(0, 0, 0));
}

TEST(OutputPalette, KindsOfPaletteFromAColourList) {
    const TBgrTriple colors[] = {TBgrTriple{0, 255, 0}, TBgrTriple{30, 20, 10}};
    // Green alone at 255 gives grey 150, so green counts for about 0.59 of the grey.
    EXPECT_EQ(CreatePaletteByType(kPaletteGrayScale, 2, colors)->Entries[0], Entry(150, 150, 150));
    EXPECT_EQ(CreatePaletteByType(kPaletteAdaptive, 2, colors)->Entries[1], Entry(10, 20, 30));
    // Red 10 and green 20 snap down to 0 while blue 30 snaps up to 51.
    EXPECT_EQ(CreatePaletteByType(kPaletteWeb216, 2, colors)->Entries[1], Entry(0, 0, 51));
    // Type numbers 4 and 6 name no palette, so nothing comes back.
    EXPECT_FALSE(CreatePaletteByType(4, 2, colors).has_value());
    EXPECT_FALSE(CreatePaletteByType(6, 2, colors).has_value());
    // Counts beyond the list are held to it; a negative count gives an empty palette.
    EXPECT_EQ(CreateAdaptivePalette(colors, 300).Entries.size(), 2u);
    EXPECT_TRUE(CreateAdaptivePalette(colors, -1).Entries.empty());
}

TEST(OutputPalette, SystemPaletteIsTheVgaTable) {
    const auto system = CreatePaletteByType(kPaletteSystem, 0, {});
    // The checks show the sixteen-colour table first, a grey ramp up to 31, hue ramps from 32 and
    // black at 248.
    ASSERT_EQ(system->Entries.size(), 256u);
    EXPECT_EQ(system->Entries[1], Entry(0, 0, 170));
    EXPECT_EQ(system->Entries[6], Entry(170, 85, 0));
    EXPECT_EQ(system->Entries[15], Entry(255, 255, 255));
    EXPECT_EQ(system->Entries[17], Entry(20, 20, 20));
    EXPECT_EQ(system->Entries[19], Entry(44, 44, 44));
    EXPECT_EQ(system->Entries[31], Entry(255, 255, 255));
    EXPECT_EQ(system->Entries[32], Entry(0, 0, 255));      // first hue of the bright ramp
    EXPECT_EQ(system->Entries[40], Entry(255, 0, 0));
    EXPECT_EQ(system->Entries[104], Entry(0, 0, 113));     // the medium ramp
    EXPECT_EQ(system->Entries[247], Entry(44, 48, 64));    // last of the dark, pale ramp
    EXPECT_EQ(system->Entries[248], Entry(0, 0, 0));
}

std::unique_ptr<TBitmap> Gradient(int width, int height) {
    // Red rises 9 per column and green 13 per row over a fixed blue of 70, so a 20 x 15 picture
    // holds 300 distinct colours.
    return test_pictures::Picture(width, height, [](int x, int y) { return TRGBTriple{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 13), 70}; });
}

TEST(OutputPalette, OptimalPaletteHoldsTheCountToItsRange) {
    auto picture = Gradient(20, 15);
    std::vector<TBgrTriple> colors;
    int32_t count = 100000;
    // BuildOptimalPalette takes the count by reference and writes back the number of colours it
    // used, held within its range.
    BuildOptimalPalette(*picture, count, colors);
    EXPECT_GT(count, 16);
    EXPECT_LE(count, 256);
    EXPECT_EQ(colors.size(), static_cast<size_t>(count));
    count = -4;
    BuildOptimalPalette(*picture, count, colors);
    // A negative request is raised to one colour.
    EXPECT_EQ(count, 1);
}

// The destination: an 8-bit bitmap with four greys.
std::unique_ptr<TBitmap> FourGreys(int width, int height) {
    auto dest = std::make_unique<TBitmap>();
    dest->SetPixelFormat(pf8bit);
    // The four greys sit at 0, 85, 170 and 255, so each pixel leaves a large error to spread.
    const RGBQUAD greys[] = {{0, 0, 0, 0}, {85, 85, 85, 0}, {170, 170, 170, 0}, {255, 255, 255, 0}};
    dest->SetSize(width, height);
    dest->SetColors(greys);
    return dest;
}

TEST(OutputPalette, ErrorDiffusionStrengthAndNarrowPictures) {
    const auto diffused = [](int width, int height, int strength) {
        auto source = Gradient(width, height);
        auto dest = FourGreys(width, height);
        ErrorDiffuseToPalette(*source, *dest, strength);
        return test_pictures::Indices(*dest);
    };
    // On the 20 x 15 gradient full strength moves some pixels off their nearest grey.
    EXPECT_NE(diffused(20, 15, 100), diffused(20, 15, 0));
    // Without diffusion every pixel takes its nearest grey: the same as strength 0.
    for (int width : {1, 2}) EXPECT_EQ(diffused(width, 15, 100), diffused(width, 15, 0)) << width;
}

}  // namespace
}  // namespace vantrel
