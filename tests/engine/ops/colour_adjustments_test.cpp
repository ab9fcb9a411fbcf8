/*
 * Checks the per-pixel colour operations on tiny 24-bit pictures built by the shared fixtures.
 * Grey-level curves go through a one-pixel harness: it fills a grey, applies a lambda and reads
 * back one level. The other tests cover per-channel shifts with clamping, saturation against
 * grayscale, colour replacement by tolerance, per-channel auto contrast, tables applied to
 * palettes and 16-bit words, and noise. The noise expectations depend on the order of draws from a
 * freshly constructed random sequence passed in by the test.
 */
#include "engine/ops/colour_adjustments.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ops/dib_fixtures.h"
#include "engine/ops/random_generator.h"

namespace vantrel {
namespace {

using fixtures::Grey;
using fixtures::PixelAt;

// One pixel of grey `value` after the operation, as a grey level (all three channels equal).
int GreyAfter(int value, const std::function<void(TQxDIB&)>& operation) {
    // Each call builds a fresh 1 x 1 picture, so no case sees another's result.
    TQxDIB dib;
    fixtures::Fill(dib, 1, 1, Grey(value));
    operation(dib);
    const PixelColor result = PixelAt(dib, 0, 0);
    // Grey(result & 0xFF) rebuilds a grey from the low byte, so a tinted result fails here without
    // stopping the test. The low byte is still returned, so the caller's comparison also reports.
    EXPECT_EQ(result, Grey(result & 0xFF)) << "channels differ";
    return static_cast<int>(result & 0xFF);
}

TEST(ColourAdjustments, GreyLevelCurves) {
    struct Case {
        const char* what;
        std::function<void(TQxDIB&)> operation;
        int in, out;
    };
    // Contrast 255 pivots on the middle: 127 and 128 stay, 100 drops to 73, 150 rises to 171, and
    // 200 clamps to 255. Brightness of plus or minus 255 stops one short of the far end: 0 gives
    // 254 and 255 gives 1. For the threshold pairs, grey values 126 and 129 straddle threshold 0,
    // and 225 and 228 straddle threshold 100.
    const Case cases[] = {
        {"contrast 0", [](TQxDIB& d) { AdjustContrast(d, 0); }, 77, 77},
        {"contrast 255", [](TQxDIB& d) { AdjustContrast(d, 255); }, 0, 0},
        {"contrast 255", [](TQxDIB& d) { AdjustContrast(d, 255); }, 100, 73},
        {"contrast 255", [](TQxDIB& d) { AdjustContrast(d, 255); }, 127, 127},
        {"contrast 255", [](TQxDIB& d) { AdjustContrast(d, 255); }, 128, 128},
        {"contrast 255", [](TQxDIB& d) { AdjustContrast(d, 255); }, 150, 171},
        {"contrast 255", [](TQxDIB& d) { AdjustContrast(d, 255); }, 200, 255},
        {"contrast -255", [](TQxDIB& d) { AdjustContrast(d, -255); }, 0, 127},
        {"brightness 255", [](TQxDIB& d) { AdjustBrightness(d, 255); }, 0, 254},
        {"brightness -255", [](TQxDIB& d) { AdjustBrightness(d, -255); }, 255, 1},
        {"rgb 0", [](TQxDIB& d) { AdjustRGB(d, 0, 0, 0); }, 9, 9},
        {"gamma 1", [](TQxDIB& d) { ApplyGamma(d, 1.0); }, 77, 77},
        {"gamma 2", [](TQxDIB& d) { ApplyGamma(d, 2.0); }, 64, 128},  // 255 * sqrt(64 / 255) = 127.75
        {"gamma 0 leaves the picture", [](TQxDIB& d) { ApplyGamma(d, 0.0); }, 64, 64},
        {"gamma -1 leaves the picture", [](TQxDIB& d) { ApplyGamma(d, -1.0); }, 64, 64},
        {"grayscale keeps white", [](TQxDIB& d) { MakeGrayscale(d); }, 255, 255},
        // A grey pixel v has the grey value 3 x (v div 3).
        {"threshold 0", [](TQxDIB& d) { ThresholdImage(d, 0); }, 128, 0},
        {"threshold 0", [](TQxDIB& d) { ThresholdImage(d, 0); }, 129, 255},
        {"threshold 100", [](TQxDIB& d) { ThresholdImage(d, 100); }, 227, 0},
        {"threshold 100", [](TQxDIB& d) { ThresholdImage(d, 100); }, 228, 255},
        {"invert", [](TQxDIB& d) { InvertImage(d); }, 55, 200},
        {"extreme amounts stay in range", [](TQxDIB& d) { AdjustContrast(d, INT32_MAX); }, 200, 255},
        {"extreme amounts stay in range", [](TQxDIB& d) { AdjustBrightness(d, INT32_MIN); }, 200, 0},
    };
    // Several cases share a label, so each failure also reports its input level.
    for (const Case& c : cases) EXPECT_EQ(GreyAfter(c.in, c.operation), c.out) << c.what << " of " << c.in;
}

TEST(ColourAdjustments, ChannelOperations) {
    TQxDIB dib;
    fixtures::Fill(dib, 2, 1, 0x102030);  // red 0x10, green 0x20, blue 0x30
    // On 0x102030: red 0x10 + 300 clamps to 0xFF, green 0x20 - 0x30 clamps to 0, and blue 0x30 + 5
    // = 0x35, giving 0xFF0035.
    AdjustRGB(dib, 300, -0x30, 5);
    EXPECT_EQ(PixelAt(dib, 0, 0), 0xFF0035u);
    AdjustColorTemperature(dib, 100);  // red + 128, blue - 128
    // The second pixel went through both calls: red is already 0xFF and stays clamped, and blue
    // 0x35 - 128 clamps to 0.
    EXPECT_EQ(PixelAt(dib, 0, 1), 0xFF0000u);
    fixtures::Fill(dib, 1, 1, 0x3060C0);
    AdjustColorTemperature(dib, -50);  // red - 64, blue + 64
    // Red 0x30 - 64 clamps to 0, blue 0xC0 + 64 = 256 clamps to 0xFF, and green 0x60 is untouched.
    EXPECT_EQ(PixelAt(dib, 0, 0), 0x0060FFu);
}

TEST(ColourAdjustments, SaturationBelowZeroGivesGrey) {
    TQxDIB saturated, grey;
    fixtures::Paint(saturated, 4, 3, fixtures::Position);
    fixtures::Paint(grey, 4, 3, fixtures::Position);
    AdjustSaturation(saturated, -255);
    MakeGrayscale(grey);
    EXPECT_TRUE(fixtures::SamePixels(saturated, grey));
    // The picture is repainted because the first call changed it. An amount far below -255 must
    // give the same bytes as -255.
    fixtures::Paint(saturated, 4, 3, fixtures::Position);
    AdjustSaturation(saturated, -1000);  // below the range: grey too
    EXPECT_TRUE(fixtures::SamePixels(saturated, grey));
}

TEST(ColourAdjustments, ReplaceColorByTolerance) {
    TQxDIB dib;
    fixtures::Paint(dib, 3, 1, [](int32_t, int32_t col) {
        return col == 0 ? 0x808080u : col == 1 ? 0x818080u : 0x000000u;
    });
    const PlatformColor grey = RGB(0x80, 0x80, 0x80), green = RGB(0, 255, 0);
    // Tolerance 0 replaces only the exact grey. The neighbour whose red is one higher is kept.
    ReplaceColor(dib, grey, green, 0);
    EXPECT_EQ(PixelAt(dib, 0, 0), 0x00FF00u);
    EXPECT_EQ(PixelAt(dib, 0, 1), 0x818080u);  // red differs by 1
    // With tolerance 100 around 0x818080, all three pixels turn green. That includes black, which
    // is 0x81 away in red, and the pixel already made green by the first call.
    ReplaceColor(dib, RGB(0x81, 0x80, 0x80), green, 100);
    for (int col = 0; col < 3; ++col) EXPECT_EQ(PixelAt(dib, 0, col), 0x00FF00u);
}

TEST(ColourAdjustments, AutoContrastStretchesEachChannelAndKeepsFlatOnes) {
    TQxDIB dib;
    // Red spans 64..192, green is flat at 50, blue spans the full range.
    fixtures::Paint(dib, 2, 1, [](int32_t, int32_t col) { return col == 0 ? 0x4032FFu : 0xC03200u; });
    // Red 0x40..0xC0 is stretched to 0..0xFF. Flat green 0x32 is left alone instead of being
    // stretched over a zero span, and blue already spans 0..0xFF.
    AutoContrast(dib);
    EXPECT_EQ(PixelAt(dib, 0, 0), 0x0032FFu);
    EXPECT_EQ(PixelAt(dib, 0, 1), 0xFF3200u);

    fixtures::Paint(dib, 2, 1, [](int32_t, int32_t col) { return col == 0 ? 0x000000u : 0xFFFFFFu; });
    // A black and white pair already spans every channel, so nothing moves.
    AutoContrast(dib);
    EXPECT_EQ(PixelAt(dib, 0, 0), 0x000000u);
    EXPECT_EQ(PixelAt(dib, 0, 1), 0xFFFFFFu);
}

TEST(ColourAdjustments, TablesMapPalettesAnd16BitWords) {
    TQxDIB palette;
    palette.SetSize(2, 1, 8);
    palette.Colors()[0] = RGBQUAD{64, 64, 64, 0};
    palette.Colors()[1] = RGBQUAD{192, 128, 100, 0};
    // RGBQUAD lists blue, green, red: entry 0's blue 64 becomes 191, and entry 1's red 100 becomes
    // 155.
    InvertImage(palette);
    EXPECT_EQ(palette.Colors()[0].rgbBlue, 191);
    EXPECT_EQ(palette.Colors()[1].rgbRed, 155);
    AutoContrast(palette);  // each channel of the 256 entries already spans 0 (unused entries are black) to 255
    EXPECT_EQ(palette.Colors()[255].rgbBlue, 255);

    TQxDIB words;
    words.SetSize(2, 1, 16);  // plain 5-5-5
    // 0x7FFF sets all fifteen channel bits of 5-5-5, so inverting swaps it with 0x0000. This shows
    // the table is applied to each 5-bit field of the word.
    words.Pixels16(0)[0] = 0x7FFF;
    words.Pixels16(0)[1] = 0x0000;
    InvertImage(words);
    EXPECT_EQ(words.Pixels16(0)[0], 0x0000);
    EXPECT_EQ(words.Pixels16(0)[1], 0x7FFF);
}

TEST(ColourAdjustments, NoiseDrawsFromTheJobsSequence) {
    TQxDIB dib;
    fixtures::Fill(dib, 1, 1, Grey(128));
    TRandomSequence mono;
    AddMonoNoise(dib, 100, mono);  // the first draw of a sequence from seed 0 is 0: offset -50
    // 128 - 50 = 78 in every channel, because mono noise uses one draw for all three.
    EXPECT_EQ(PixelAt(dib, 0, 0), Grey(78));

    TRandomSequence colour;
    fixtures::Fill(dib, 1, 1, Grey(128));
    AddColorNoise(dib, 100, colour);  // draws 0, 3 and 86 for blue, green and red
    // Offsets are draw minus 50: blue 128 - 50 = 0x4E, green 128 - 47 = 0x51, red 128 + 36 = 0xA4.
    EXPECT_EQ(PixelAt(dib, 0, 0), 0xA4514Eu);

    // The colour sequence has already been advanced here. These amounts must leave the grey
    // untouched wherever the sequence stands.
    for (int amount : {-5, 0, 1}) {
        fixtures::Fill(dib, 1, 1, Grey(128));
        AddColorNoise(dib, amount, colour);
        AddMonoNoise(dib, amount, colour);
        EXPECT_EQ(PixelAt(dib, 0, 0), Grey(128)) << amount;
    }
}

}  // namespace
}  // namespace vantrel
