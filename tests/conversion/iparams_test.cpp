/*
 * Exercises TIParams::LoadFromIni against a vantrel.ini written with the fixture's WriteFile. A
 * missing file yields the defaults, out-of-range numbers are clamped or reset, and a few keys
 * follow rules of their own. Loading again into the same object shows which fields an absent or
 * refused value leaves alone. Two plain tests cover SetDefaults, which keeps the picture's size
 * and resolution but clears what a reader stored, and the copy of the global GIF LZW hook that
 * each TIParams takes when it is constructed.
 */
#include "conversion/iparams.h"

#include <gtest/gtest.h>

#include "user_folder_fixture.h"

namespace vantrel {
namespace {

using SettingsTest = testing::UserFolderTest;

// No vantrel.ini has been written here, so every field comes from the defaults; the four TIFF
// fields make up the uncompressed CMYK setting the test is named for.
TEST_F(SettingsTest, MissingFileGivesEveryDefaultAndUncompressedCmykTiff) {
    TIParams params;
    params.LoadFromIni();
    EXPECT_TRUE(params.AutoSaveInfo);
    EXPECT_EQ(params.Existing, kExistingAsk);
    EXPECT_EQ(params.Char, "_");
    EXPECT_TRUE(params.SameAs);
    EXPECT_EQ(params.OutputPath, DefaultOutputPath());
    EXPECT_FALSE(params.CanRename);
    EXPECT_EQ(params.Prefix + params.Suffix, "");
    EXPECT_EQ(params.LengthNO, "3");
    EXPECT_EQ(params.StartNO, 1);
    EXPECT_FALSE(params.BitmapCompression);
    EXPECT_EQ(params.BitmapColors, 24);
    EXPECT_EQ(params.GifColorCount, 256);
    EXPECT_FALSE(params.GifInterlaced || params.GifTransparent || params.PngInterlaced);
    EXPECT_EQ(params.GifTransparentColor, TBgrTriple{});
    EXPECT_EQ(params.PngColorCount, 256);
    EXPECT_EQ(params.PngColorType, 2);
    EXPECT_EQ(params.IconColors, 240);
    EXPECT_EQ(params.IconTransparentColor, 0xFFFFFFu);
    EXPECT_EQ(params.IconWidth, 32);
    EXPECT_EQ(params.IconHeight, 32);
    EXPECT_EQ(params.BitmapDither + params.GifDither + params.PngDither + params.WbmpDither, 0);
    EXPECT_FALSE(params.TgaCompression);
    EXPECT_TRUE(params.PcxCompression);
    EXPECT_EQ(params.JpegQuality, 65);
    EXPECT_FALSE(params.JpegOptimalHuffman || params.JpegProgressive);
    EXPECT_EQ(params.JpegSmoothing, 0);
    EXPECT_EQ(params.TiffCompression, 0);
    EXPECT_EQ(params.TiffPhotometric, 5);
    EXPECT_EQ(params.TiffBitsPerSample, 8);
    EXPECT_EQ(params.TiffSamplesPerPixel, 4);
}

// A pointer to member lets one parameterised test read whichever int32_t field a row names.
struct ClampCase {
    const char* line;  // "[section]\nkey=value"
    int32_t TIParams::*field;
    int32_t expected;
};

class HostileSetting : public SettingsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(HostileSetting, IsHeldToItsRange) {
    WriteFile("vantrel.ini", GetParam().line);
    TIParams params;
    params.LoadFromIni();
    EXPECT_EQ(params.*GetParam().field, GetParam().expected);
}

// Numbers out of range are pulled to the nearest bound, even the int32 minimum given for GIF
// Dither. An unknown choice from a fixed set falls back to its default instead: Existing 7 gives
// Ask while 3 is kept, and PNG ColorType 6, icon Colors 17 and bitmap Colors 2 all revert. The
// last row shows that section and key names are matched regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Values, HostileSetting,
    ::testing::Values(ClampCase{"[ICON]\nWidth=0", &TIParams::IconWidth, 1},
                      ClampCase{"[ICON]\nHeight=100000", &TIParams::IconHeight, 256},
                      ClampCase{"[JPEG]\nQuality=0", &TIParams::JpegQuality, 1},
                      ClampCase{"[JPEG]\nQuality=1000", &TIParams::JpegQuality, 100},
                      ClampCase{"[JPEG]\nSmoothing=-4", &TIParams::JpegSmoothing, 0},
                      ClampCase{"[Bitmap]\nDither=101", &TIParams::BitmapDither, 100},
                      ClampCase{"[GIF]\nDither=-2147483648", &TIParams::GifDither, 0},
                      ClampCase{"[WBMP]\nDither=500", &TIParams::WbmpDither, 100},
                      ClampCase{"[Png]\nDither=300", &TIParams::PngDither, 100},
                      ClampCase{"[GIF]\nColorCount=1", &TIParams::GifColorCount, 2},
                      ClampCase{"[Png]\nColorCount=65536", &TIParams::PngColorCount, 256},
                      ClampCase{"[Convert]\nStartNO=-7", &TIParams::StartNO, 0},
                      ClampCase{"[Convert]\nExisting=7", &TIParams::Existing, kExistingAsk},
                      ClampCase{"[Convert]\nExisting=3", &TIParams::Existing, kExistingReplace},
                      ClampCase{"[Png]\nColorType=6", &TIParams::PngColorType, 2},
                      ClampCase{"[ICON]\nColors=17", &TIParams::IconColors, 240},
                      ClampCase{"[Bitmap]\nColors=2", &TIParams::BitmapColors, 24},
                      ClampCase{"[jpeg]\nquality=80", &TIParams::JpegQuality, 80}));

// A value is kept only if it is a plain decimal from 0 to 20, and it is stored in canonical form,
// so 007 becomes 7. Signs, symbols, format directives, a number too large for any integer and an
// empty value all give the default 3.
TEST_F(SettingsTest, NumberLengthAcceptsOnlyADecimalNumberUpTo20) {
    const std::pair<const char*, const char*> cases[] = {
        {"5", "5"}, {"20", "20"}, {"0", "0"}, {"007", "7"}, {"21", "3"}, {"-1", "3"}, {"$10", "3"},
        {"%s", "3"}, {"3d%n", "3"}, {"99999999999", "3"}, {"", "3"}};
    for (const auto& [text, expected] : cases) {
        WriteFile("vantrel.ini", std::string("[Convert]\nLengthNO=") + text);
        TIParams params;
        params.LoadFromIni();
        EXPECT_EQ(params.LengthNO, expected) << text;
    }
}

TEST_F(SettingsTest, TiffCompressionSetsFourFieldsAndUnknownValuesLeaveThem) {
    struct Row {
        const char* value;
        int compression, photometric, bits, samples;
    };
    // Known values set all four fields. The value 7 is unknown, and because params is reused it
    // keeps what the row for 4 left behind.
    const Row rows[] = {{"1", 1, 0, 1, 1}, {"2", 3, 0, 1, 1}, {"3", 4, 0, 1, 1}, {"4", 5, 2, 8, 3}, {"7", 5, 2, 8, 3}};
    TIParams params;
    for (const auto& row : rows) {
        WriteFile("vantrel.ini", std::string("[TIF]\nCompression=") + row.value);
        params.LoadFromIni();
        EXPECT_EQ(params.TiffCompression, row.compression) << row.value;
        EXPECT_EQ(params.TiffPhotometric, row.photometric) << row.value;
        EXPECT_EQ(params.TiffBitsPerSample, row.bits) << row.value;
        EXPECT_EQ(params.TiffSamplesPerPixel, row.samples) << row.value;
    }
}

TEST_F(SettingsTest, ReadsColoursTextsAndFlags) {
    WriteFile("vantrel.ini",
              "[GIF]\nTransparentColor=255\n[ICON]\nTransparentColor=-5\n"
              "[Convert]\nPrefix=img\nChar=-\nCanRename=2\n[Main]\nAutoSaveInfo=0\n");
    TIParams params;
    params.IconTransparentColor = 0x123456;
    params.LoadFromIni();
    // The integer colour is split into the triple as shown; ICON TransparentColor=-5 is refused,
    // so the preset 0x123456 stays.
    EXPECT_EQ(params.GifTransparentColor, (TBgrTriple{0, 0, 255}));
    EXPECT_EQ(params.IconTransparentColor, 0x123456u);
    EXPECT_EQ(params.Prefix, "img");
    EXPECT_EQ(params.Char, "-");
    // Any nonzero flag, such as 2, reads as true.
    EXPECT_TRUE(params.CanRename);
    EXPECT_FALSE(params.AutoSaveInfo);
}

TEST_F(SettingsTest, EmptyOutputPathGivesTheDefaultAndAMissingOneKeepsTheCurrent) {
    TIParams params;
    params.OutputPath = "/data/out/";
    // With no file, OutputPath keeps its current value; an empty value in the file gives
    // DefaultOutputPath instead.
    params.LoadFromIni();
    EXPECT_EQ(params.OutputPath, "/data/out/");
    WriteFile("vantrel.ini", "[Convert]\nOutputPath=\n");
    params.LoadFromIni();
    EXPECT_EQ(params.OutputPath, DefaultOutputPath());
}

TEST(IParams, SetDefaultsKeepsThePictureSizeAndClearsWhatAReaderLeft) {
    TIParams params;
    params.Width = 640;
    params.DpiY = 300;
    params.JpegQuality = 10;
    params.HasExif = true;
    params.ExifMake = "camera";
    params.ExifXPTitle = u"title";
    params.SetExifWhitePoint(1, 0.5);
    const TBgrTriple palette[2] = {{1, 2, 3}, {4, 5, 6}};
    params.SetPalette(palette, 2);
    const uint8_t marker[] = {1};
    params.Markers.AddMarker(conversion::kMarkerCom, marker, 1);
    params.IptcInfo.AddItem(2, 5, marker, 1);
    params.SetDefaults();
    EXPECT_EQ(params.Width, 640);
    EXPECT_EQ(params.DpiY, 300);
    EXPECT_EQ(params.JpegQuality, 65);
    EXPECT_FALSE(params.HasExif);
    EXPECT_EQ(params.ExifMake, "");
    EXPECT_EQ(params.ExifXPTitle, u"");
    EXPECT_EQ(params.GetExifWhitePoint(1), 0.0);
    EXPECT_EQ(params.PaletteCount, 0);
    EXPECT_TRUE(params.Palette.empty());
    EXPECT_EQ(params.Markers.GetCount(), 0);
    // SetDefaults clears the markers but leaves the IPTC item in place.
    EXPECT_EQ(params.IptcInfo.GetCount(), 1);
    EXPECT_THROW(params.GetExifReferenceBlackWhite(6), std::out_of_range);
}

// Matches the hook's signature and does nothing; only its address is compared.
void FakeGifDecoder(TStream&, int32_t, int32_t, bool, uint8_t*) {}

TEST(IParams, CopiesTheLzwHooksInstalledWhenItIsMade) {
    const auto saved = GifLzwDecodeHook;
    GifLzwDecodeHook = FakeGifDecoder;
    TIParams params;
    // The hook is restored before the check, so later tests see the original, and the expectation
    // shows that params kept its own copy from construction.
    GifLzwDecodeHook = saved;
    EXPECT_EQ(params.GifLzwDecoder, FakeGifDecoder);
}

}  // namespace
}  // namespace vantrel
