/*
 * Tests the colour manager by setting scheme, bits per sample and samples per pixel on each side,
 * converting a row through ConvertRow and comparing the target values. Configure sets the six
 * properties source first, then target; Convert passes a single interleaved source row as the one
 * row pointer and returns a target vector filled beforehand with a chosen value, so pixels the
 * conversion skips stay visible. ErrorOf converts one zero pixel and returns the message of any
 * EColorConversionError, or an empty string when the conversion goes through. Further tests cover
 * the gamma table, palettes made for indexed targets, range checks in the setters and naming the
 * bitmap format of a side.
 */
#include "formats/color_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// One side of a conversion: scheme, bits per sample and samples per pixel.
struct Side {
    TSchemeCode scheme;
    uint8_t bits;
    uint8_t samples;
};

void Configure(TColorManager& manager, Side source, Side target) {
    manager.SetSourceScheme(source.scheme);
    manager.SetSourceBits(source.bits);
    manager.SetSourceSamples(source.samples);
    manager.SetTargetScheme(target.scheme);
    manager.SetTargetBits(target.bits);
    manager.SetTargetSamples(target.samples);
}

// Converts one source row (one interleaved pointer) into a fresh target row.
template <typename Out, typename In>
std::vector<Out> Convert(TColorManager& manager, const std::vector<In>& source, size_t targetValues, uint32_t count,
                         uint8_t mask = 255, Out fill = 0) {
    // The fill value marks target pixels that ConvertRow leaves untouched, which the mask test
    // relies on.
    std::vector<Out> target(targetValues, fill);
    // One pointer means interleaved samples; the planar test passes one pointer per sample.
    const uint8_t* rows[] = {reinterpret_cast<const uint8_t*>(source.data())};
    // count is in pixels, not values.
    manager.ConvertRow(rows, reinterpret_cast<uint8_t*>(target.data()), count, mask);
    return target;
}

std::string ErrorOf(TColorManager& manager) {
    // Eight zero bytes cover one pixel of every case that uses this.
    const uint8_t pixel[8] = {};
    uint8_t target[8] = {};
    const uint8_t* rows[] = {pixel};
    try {
        manager.ConvertRow(rows, target, 1, 255);
    } catch (const EColorConversionError& error) {
        return error.what();
    }
    return "";
}

TEST(ColorManager, WidensAndNarrowsSamplesExactly) {
    TColorManager manager;
    Configure(manager, {schRGB, 8, 3}, {schRGB, 16, 3});
    // Widening multiplies by 257: 1 becomes 257 and 255 becomes 65535.
    EXPECT_EQ((Convert<uint16_t, uint8_t>(manager, {255, 1, 0}, 3, 1)), (std::vector<uint16_t>{65535, 257, 0}));
    Configure(manager, {schRGB, 16, 3}, {schRGB, 8, 3});
    // 65534 gives 254, so narrowing truncates a division by 257 rather than taking the high byte,
    // which would give 255.
    EXPECT_EQ((Convert<uint8_t, uint16_t>(manager, {65535, 65534, 257}, 3, 1)), (std::vector<uint8_t>{255, 254, 1}));
    // High byte first in the file: the bytes are exchanged on reading.
    manager.SourceOptions = optByteSwap;
    // With swapping, 0x00FF is read as 0xFF00, 65280, which divided by 257 is exactly 254.
    EXPECT_EQ((Convert<uint8_t, uint16_t>(manager, {0x00FF, 0xFFFF, 0x0000}, 3, 1)), (std::vector<uint8_t>{254, 255, 0}));
}

TEST(ColorManager, SwapsRedAndBlueForTheBitmapOrderAndCopiesAlpha) {
    TColorManager manager;
    Configure(manager, {schRGBA, 8, 4}, {schBGRA, 8, 4});
    // Red and blue trade places and alpha is copied; with a BGR target alpha is dropped for each
    // of the two pixels.
    EXPECT_EQ((Convert<uint8_t, uint8_t>(manager, {10, 20, 30, 40}, 4, 1)), (std::vector<uint8_t>{30, 20, 10, 40}));
    Configure(manager, {schRGBA, 8, 4}, {schBGR, 8, 3});
    EXPECT_EQ((Convert<uint8_t, uint8_t>(manager, {10, 20, 30, 40, 1, 2, 3, 4}, 6, 2)),
              (std::vector<uint8_t>{30, 20, 10, 3, 2, 1}));
}

TEST(ColorManager, ReadsPlanarRowsFromOnePointerPerSample) {
    TColorManager manager;
    Configure(manager, {schRGB, 8, 3}, {schBGR, 8, 3});
    const uint8_t red[] = {1, 2}, green[] = {3, 4}, blue[] = {5, 6};
    const uint8_t* planes[] = {red, green, blue};
    uint8_t target[6] = {};
    // Pixel i gathers red[i], green[i] and blue[i] and writes them blue first.
    manager.ConvertRow(planes, target, 2, 255);
    EXPECT_EQ(std::vector<uint8_t>(target, target + 6), (std::vector<uint8_t>{5, 3, 1, 6, 4, 2}));
}

TEST(ColorManager, MaskFillsOnlyFlaggedPixelsFromConsecutiveSourcePixels) {
    TColorManager manager;
    Configure(manager, {schGray, 8, 1}, {schGray, 8, 1});
    // Mask 136 is 10001000, marking pixels 0 and 4 of every eight, so over 16 pixels only 0, 4, 8
    // and 12 take the source values 1 to 4 in turn; the rest keep 0xEE.
    const std::vector<uint8_t> target = Convert<uint8_t, uint8_t>(manager, {1, 2, 3, 4}, 16, 16, 136, 0xEE);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(target[i], i % 4 == 0 ? i / 4 + 1 : 0xEE) << i;
    }
}

TEST(ColorManager, GammaTableFollowsTheCurve) {
    TColorManager manager;
    // Entry 128 is 255 times (128 / 255) raised to 1 / 2.2, about 186.4, stored as 186.
    manager.SetGamma(1.0f, 2.2f);
    EXPECT_EQ(manager.GammaEntry(0), 0);
    EXPECT_EQ(manager.GammaEntry(128), 186);
    EXPECT_EQ(manager.GammaEntry(255), 255);
    Configure(manager, {schRGB, 8, 3}, {schBGR, 8, 3});
    manager.TargetOptions = optApplyGamma;
    // Gamma is applied and red and blue swap: red 128 becomes the third value 186, blue 255 stays
    // 255.
    EXPECT_EQ((Convert<uint8_t, uint8_t>(manager, {128, 0, 255}, 3, 1)), (std::vector<uint8_t>{255, 0, 186}));
}

TEST(ColorManager, RescalesPackedIndicesAndSpreadsThePaletteToMatch) {
    TColorManager manager;
    Configure(manager, {schIndexed, 2, 1}, {schIndexed, 4, 1});
    // Indices 1, 3, 0, 2 packed in one byte become 4-bit indices 5, 15, 0, 10.
    EXPECT_EQ((Convert<uint8_t, uint8_t>(manager, {0b01110010}, 2, 4)), (std::vector<uint8_t>{0x5F, 0x0A}));

    const uint8_t colours[] = {0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    const uint8_t* data[] = {colours};
    // The twelve bytes are four colours of three bytes; each colour k is placed at index k times 5
    // of the 16-entry palette.
    const TLogicalPalette palette = manager.MakeColorPalette(data, pdfBytes3, 4, false);
    ASSERT_EQ(palette.Entries.size(), 16u);
    EXPECT_EQ(palette.Entries[5], (PALETTEENTRY{10, 20, 30, 0}));
    EXPECT_EQ(palette.Entries[15], (PALETTEENTRY{70, 80, 90, 0}));
}

TEST(ColorManager, SpreadOfASixteenBitPaletteReadsOnlyStoredEntries) {
    TColorManager manager;
    Configure(manager, {schIndexed, 16, 1}, {schIndexed, 8, 1});
    std::vector<uint8_t> colours(3 * 2, 200);
    const uint8_t* data[] = {colours.data()};
    // Target entry i stands for source index i times 257, so only entry 0 finds a stored colour.
    const TLogicalPalette palette = manager.MakeColorPalette(data, pdfBytes3, 2, true);
    ASSERT_EQ(palette.Entries.size(), 256u);
    EXPECT_EQ(palette.Entries[0], (PALETTEENTRY{200, 200, 200, 0}));
    EXPECT_EQ(palette.Entries[1], PALETTEENTRY{});  // source index 257 is not in the table
}

TEST(ColorManager, GrayPaletteRunsFromBlackOrWhite) {
    TColorManager manager;
    Configure(manager, {schGray, 1, 1}, {schGray, 1, 1});
    // With 1 bit the true argument starts the palette at white and ends it at black.
    const TLogicalPalette whiteFirst = manager.MakeGrayPalette(true);
    ASSERT_EQ(whiteFirst.Entries.size(), 2u);
    EXPECT_EQ(whiteFirst.Entries[0], (PALETTEENTRY{255, 255, 255, 0}));
    EXPECT_EQ(whiteFirst.Entries[1], PALETTEENTRY{});
    manager.SetTargetBits(4);
    // At 4 bits there are 16 levels 17 apart (255 / 15), so from black entry 1 is 17.
    EXPECT_EQ(manager.MakeGrayPalette(false).Entries[1], (PALETTEENTRY{17, 17, 17, 0}));
}

TEST(ColorManager, ConvertsOtherColourSchemesToTheBitmapOrder) {
    struct Case {
        TSchemeCode scheme;
        uint8_t samples;
        std::vector<uint8_t> source;
        std::vector<uint8_t> bgr;
    };
    // Neutral chroma gives grey, Y 76 with Cb 85 and Cr 255 gives nearly pure red, full cyan
    // clears red only, full black gives black, and L 100 gives white.
    const Case cases[] = {
        {schYCbCr, 3, {128, 128, 128}, {128, 128, 128}},
        {schYCbCr, 3, {76, 85, 255}, {0, 0, 254}},
        {schCMYK, 4, {255, 0, 0, 0}, {255, 255, 0}},
        {schCMYK, 4, {0, 0, 0, 255}, {0, 0, 0}},
        {schCIELab, 3, {100, 0, 0}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        TColorManager manager;
        Configure(manager, {c.scheme, 8, c.samples}, {schBGR, 8, 3});
        EXPECT_EQ((Convert<uint8_t, uint8_t>(manager, c.source, 3, 1)), c.bgr) << int(c.scheme);
    }
}

TEST(ColorManager, ConvertsCIELabToSRGBAtBothSampleWidths) {
    const TConvertOptions tiff = optLabScaledL;
    // psd adds the offset to a and b: 128 at 8 bits, 32768 at 16 bits, where a and b are also
    // scaled by 256; L spans 0 to 255 or 0 to 65535 for 0 to 100, so L 53 is 34891.
    const TConvertOptions psd = optLabScaledL | optLabOffsetAB;
    struct Case {
        const char* name;
        uint8_t bits;
        TConvertOptions options;
        std::vector<uint16_t> lab;
        std::vector<uint8_t> bgr;
    };
    // Grey L 50, sRGB's red (L 53, a 80, b 67) and blue (L 32, a 79, b -108), as each reader stores them.
    const Case cases[] = {
        {"8-bit signed grey", 8, tiff, {128, 0, 0}, {119, 119, 119}},
        {"8-bit offset grey", 8, psd, {128, 128, 128}, {119, 119, 119}},
        {"8-bit signed red", 8, tiff, {136, 80, 67}, {1, 2, 255}},
        {"8-bit offset red", 8, psd, {136, 208, 195}, {1, 2, 255}},
        {"8-bit signed blue", 8, tiff, {82, 79, 148}, {255, 1, 0}},
        {"8-bit white", 8, tiff, {255, 0, 0}, {255, 255, 255}},
        {"16-bit signed grey", 16, tiff, {32768, 0, 0}, {119, 119, 119}},
        {"16-bit offset grey", 16, psd, {32768, 32768, 32768}, {119, 119, 119}},
        {"16-bit signed red", 16, tiff, {34891, 80 * 256, 67 * 256}, {1, 1, 255}},
        {"16-bit offset red", 16, psd, {34891, 32768 + 80 * 256, 32768 + 67 * 256}, {1, 1, 255}},
        {"16-bit signed blue", 16, tiff, {21168, 79 * 256, uint16_t(-108 * 256)}, {255, 1, 0}},
        {"16-bit white", 16, psd, {65535, 32768, 32768}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        TColorManager manager;
        const bool wide = c.bits == 16;
        Configure(manager, {schCIELab, c.bits, 3}, {schBGR, 8, 3});
        manager.SourceOptions = c.options;
        const std::vector<uint8_t> bgr =
            wide ? Convert<uint8_t, uint16_t>(manager, c.lab, 3, 1)
                 : Convert<uint8_t, uint8_t>(manager, std::vector<uint8_t>(c.lab.begin(), c.lab.end()), 3, 1);
        EXPECT_EQ(bgr, c.bgr) << c.name;
    }
}

TEST(ColorManager, RefusesWhatItCannotConvert) {
    const std::string indexedMix = "Conversion between indexed and non-indexed pixel formats is not supported.";
    const std::string noMethod = "Color conversion failed. Could not find a proper method.";
    struct Case {
        Side source;
        Side target;
        std::string message;
    };
    // Grey with alpha converts to grey or indexed, but grey to grey with alpha is refused with the
    // indexed message.
    const Case cases[] = {
        {{schGrayAlpha, 8, 2}, {schGray, 8, 1}, ""},
        {{schGrayAlpha, 8, 2}, {schIndexed, 8, 1}, ""},
        {{schGray, 8, 1}, {schGrayAlpha, 8, 2}, indexedMix},
        {{schRGB, 8, 3}, {schIndexed, 8, 1}, indexedMix},
        {{schGray, 16, 1}, {schGray, 4, 1}, noMethod},
        {{schCMYK, 8, 4}, {schCMYK, 8, 4}, noMethod},
        {{schNone, 8, 3}, {schBGR, 8, 3}, noMethod},
    };
    for (const Case& c : cases) {
        TColorManager manager;
        Configure(manager, c.source, c.target);
        EXPECT_EQ(ErrorOf(manager), c.message);
        // The same message on a second call shows a failed choice of method is not kept.
        EXPECT_EQ(ErrorOf(manager), c.message) << "the choice is made again after a failure";
    }
}

TEST(ColorManager, SettersCheckTheirRanges) {
    TColorManager manager;
    // Bits per sample must lie in 1 to 16, so 0 and 17 throw and 3 is taken.
    EXPECT_THROW(manager.SetSourceBits(0), EColorConversionError);
    EXPECT_THROW(manager.SetTargetBits(17), EColorConversionError);
    EXPECT_NO_THROW(manager.SetSourceBits(3));
    EXPECT_THROW(manager.SetSourceSamples(5), EColorConversionError);
    // The refused sample count leaves the count at 3.
    EXPECT_EQ(manager.SourceSamples(), 3);
    const float weights[] = {0.3f};
    try {
        manager.SetYCbCrParameters(weights, 2, 4);
        ADD_FAILURE();
    } catch (const EColorConversionError& error) {
        EXPECT_STREQ(error.what(), "Vertical subsampling value must be <= horizontal subsampling value.");
    }
    // Horizontal 3 with vertical 1 is refused as well, though vertical is the smaller.
    EXPECT_THROW(manager.SetYCbCrParameters(weights, 3, 1), EColorConversionError);
}

TEST(ColorManager, NamesTheBitmapFormatOfASide) {
    TColorManager manager;
    Configure(manager, {schIndexed, 1, 1}, {schBGR, 8, 3});
    // Argument 0 names the source side and 1 the target.
    EXPECT_EQ(manager.PixelFormatFor(0), pf1bit);
    EXPECT_EQ(manager.PixelFormatFor(1), pf24bit);
    const struct {
        uint8_t samples, bits;
        TPixelFormat format;
    } cases[] = {{1, 2, pf4bit}, {1, 16, pf8bit}, {1, 6, pfCustom}, {3, 5, pf15bit}, {4, 8, pf32bit}, {4, 4, pfCustom},
                 {2, 8, pfCustom}};
    // 2 bits round up to pf4bit and 16 to pf8bit; 6-bit grey, 4 by 4 and 2 by 8 have no bitmap
    // format and give pfCustom.
    for (const auto& c : cases) {
        manager.SetTargetSamples(c.samples);
        manager.SetTargetBits(c.bits);
        EXPECT_EQ(manager.PixelFormatFor(1), c.format) << int(c.samples) << "x" << int(c.bits);
    }
}

}  // namespace
}  // namespace vantrel
