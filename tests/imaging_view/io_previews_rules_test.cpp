/*
 * Tests the pure rule functions behind the preview dialog. They cover which pages a page mask and
 * file type give, which tabs are visible and active, and how TIFF compression codes map to combo
 * items with and without the LZW encoder. They also cover how TIFF colour items, photometric and
 * sample layout follow each other, and how the other formats' colour items come from samples and
 * bits. Each table row is one input with its expected output, and a failure prints the inputs.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging_view/io_previews_rules.h"

namespace vantrel {
namespace {

// The file-type flag adds the file type's own page to the mask, and JP2 and J2K share the JPEG
// 2000 page. PXM adds nothing, so only the flag remains. Masks without the flag pass through
// unchanged.
TEST(ParamsPreviewRules, PageSetAddsTheFileTypesPageOnlyWhenAskedFor) {
    const std::vector<std::tuple<uint16_t, TIOFileType, uint16_t>> cases{
        {kPreviewsFileTypePage, ioftJPEG, kPreviewsFileTypePage | iepJPEG},
        {kPreviewsFileTypePage, ioftJ2K, kPreviewsFileTypePage | iepJ2000},
        {kPreviewsFileTypePage, ioftJP2, kPreviewsFileTypePage | iepJ2000},
        {kPreviewsFileTypePage, ioftTGA, kPreviewsFileTypePage | iepTGA},
        {kPreviewsFileTypePage, ioftPXM, kPreviewsFileTypePage},  // no page: the dialog is refused
        {iepGIF, ioftJPEG, iepGIF},
        {kPreviewsAllPages, ioftTIFF, kPreviewsAllPages},
    };
    for (const auto& [pages, fileType, expected] : cases) {
        EXPECT_EQ(PreviewsPageSet(pages, fileType), expected) << pages << " for file type " << fileType;
    }
}

TEST(ParamsPreviewRules, ThePageChoiceShowsTheAskedPagesOfTheFormAndActivatesTheFileTypes) {
    // The full form, asked only for the JPEG page, shows JPEG page 1 and activates it.
    const TIOPreviewsPageChoice jpegOnly = PreviewsPageChoice(kPreviewsFileTypePage | iepJPEG, false, iepJPEG);
    EXPECT_EQ(jpegOnly.Visible, std::vector<TIOPreviewsPage>{ippJPEG1});
    EXPECT_EQ(jpegOnly.Active, ippJPEG1);

    // The simplified form shows the second variant of JPEG, TIFF and GIF next to the single pages,
    // and the TIFF file type activates TIFF page 2.
    const TIOPreviewsPageChoice all = PreviewsPageChoice(kPreviewsAllPages, true, iepTIFF);
    EXPECT_EQ(all.Visible,
              (std::vector<TIOPreviewsPage>{ippJPEG2, ippTIFF2, ippGIF2, ippBMP, ippPCX, ippPNG, ippTGA, ippJ2000}));
    EXPECT_EQ(all.Active, ippTIFF2);

    // When the file type's page is not among the pages asked for, no page is active.
    EXPECT_FALSE(PreviewsPageChoice(iepPNG | iepBMP, false, iepJPEG).Active);
}

// Without the encoder LZW's item is gone, so JPEG moves from item 6 to 5 and PACKBITS from 7 to 6.
// LZW itself then maps to PACKBITS's item, and old JPEG has no item and shows item 0.
TEST(ParamsPreviewRules, TiffCompressionItemsShiftWithoutTheLzwEncoder) {
    // compression, item with LZW, item without (LZW itself then shows PACKBITS, item 6)
    const std::vector<std::tuple<uint8_t, int, int>> cases{
        {ioTIFF_UNCOMPRESSED, 0, 0}, {ioTIFF_G3FAX2D, 3, 3},  {ioTIFF_LZW, 5, 6},
        {ioTIFF_JPEG, 6, 5},         {ioTIFF_PACKBITS, 7, 6}, {ioTIFF_OLDJPEG, 0, 0},
    };
    for (const auto& [compression, withLzw, withoutLzw] : cases) {
        EXPECT_EQ(TiffCompressionToIndex(compression, true), withLzw) << int{compression};
        EXPECT_EQ(TiffCompressionToIndex(compression, false), withoutLzw) << int{compression};
    }
    for (uint8_t compression :
         {ioTIFF_UNCOMPRESSED, ioTIFF_CCITT1D, ioTIFF_G4FAX, ioTIFF_LZW, ioTIFF_JPEG, ioTIFF_PACKBITS}) {
        // Every listed code comes back unchanged from its item when LZW is available.
        EXPECT_EQ(TiffIndexToCompression(TiffCompressionToIndex(compression, true), true), compression);
    }
    EXPECT_EQ(TiffIndexToCompression(5, false), ioTIFF_JPEG);
    EXPECT_EQ(TiffIndexToCompression(6, false), ioTIFF_PACKBITS);
    // Items out of range, 7 without LZW or -1, read back as uncompressed.
    EXPECT_EQ(TiffIndexToCompression(7, false), ioTIFF_UNCOMPRESSED);
    EXPECT_EQ(TiffIndexToCompression(-1, true), ioTIFF_UNCOMPRESSED);
}

// Samples decide first. Three samples give 16M unless the photometric is black-is-zero, which
// gives 256, and one sample under RGB or CMYK also gives 16M. Otherwise bits and photometric
// choose, so white-is-zero at 4 bits shows 256. Two samples keep the item passed in, 65536.
TEST(ParamsPreviewRules, TiffColorsFollowSamplesThenThePhotometric) {
    // spp, bps, photometric, shown colours
    const std::vector<std::tuple<int, int, uint8_t, int>> cases{
        {1, 1, ioTIFF_BLACKISZERO, itcBW},    {1, 4, ioTIFF_RGBPALETTE, itc16},   {1, 8, ioTIFF_RGBPALETTE, itc256},
        {1, 16, ioTIFF_TRANSPMASK, itc65536}, {3, 8, ioTIFF_RGB, itc16M},         {1, 1, ioTIFF_RGB, itc16M},
        {1, 8, ioTIFF_CMYK, itc16M},          {1, 4, ioTIFF_WHITEISZERO, itc256}, {3, 8, ioTIFF_BLACKISZERO, itc256},
        {2, 8, ioTIFF_RGB, itc65536},  // samples that name no item keep the shown one
    };
    for (const auto& [spp, bps, photometric, colors] : cases) {
        EXPECT_EQ(TiffColorsIndex(spp, bps, photometric, itc65536), colors)
            << spp << " x " << bps << " photometric " << int{photometric};
    }
}

// Photometric and colours limit each other. CMYK forces 16M, while black-is-zero and palette bring
// 16M down to 256. B/W under RGB becomes black-is-zero but white-is-zero stays. 16 or 256 colours
// under a colour model become palette, while gray stays gray. The layout for 16M CMYK is 4 x 8,
// and 65536 gray is 1 x 16.
TEST(ParamsPreviewRules, ChoosingTiffPhotometricOrColoursAdjustsTheOther) {
    EXPECT_EQ(TiffColorsForPhotometric(ioTIFF_CMYK, itcBW), itc16M);
    EXPECT_EQ(TiffColorsForPhotometric(ioTIFF_BLACKISZERO, itc16M), itc256);
    EXPECT_EQ(TiffColorsForPhotometric(ioTIFF_WHITEISZERO, itcBW), itcBW);
    EXPECT_EQ(TiffColorsForPhotometric(ioTIFF_RGBPALETTE, itc16M), itc256);
    EXPECT_EQ(TiffColorsForPhotometric(ioTIFF_TRANSPMASK, itc16), itc16);
    EXPECT_EQ(TiffPhotometricForColors(itcBW, ioTIFF_RGB), ioTIFF_BLACKISZERO);
    EXPECT_EQ(TiffPhotometricForColors(itcBW, ioTIFF_WHITEISZERO), ioTIFF_WHITEISZERO);
    EXPECT_EQ(TiffPhotometricForColors(itc16, ioTIFF_CMYK), ioTIFF_RGBPALETTE);
    EXPECT_EQ(TiffPhotometricForColors(itc256, ioTIFF_YCBCR), ioTIFF_RGBPALETTE);
    EXPECT_EQ(TiffPhotometricForColors(itc256, ioTIFF_BLACKISZERO), ioTIFF_BLACKISZERO);
    EXPECT_EQ(TiffPhotometricForColors(itc16M, ioTIFF_CMYK), ioTIFF_CMYK);
    EXPECT_EQ(TiffColorsLayout(itc16M, ioTIFF_CMYK), (TIOSampleLayout{4, 8}));
    EXPECT_EQ(TiffColorsLayout(itc65536, ioTIFF_BLACKISZERO), (TIOSampleLayout{1, 16}));
}

// Each choice holds compression, colour item and photometric. G4 fax forces item 0 with
// black-is-zero, and JPEG forces item 3 with YCbCr. Picking item 0 under JPEG or item 1 under
// CCITT 1D resets the compression to uncompressed, while JPEG at item 2 and PackBits at item 1 are
// kept.
TEST(ParamsPreviewRules, SimplifiedTiffChoicesKeepCompressionAndColoursCompatible) {
    EXPECT_EQ(SimpleTiffCompressionChosen({ioTIFF_G4FAX, 3, ioTIFF_RGB}),
              (TIOSimpleTiffChoice{ioTIFF_G4FAX, 0, ioTIFF_BLACKISZERO}));
    EXPECT_EQ(SimpleTiffCompressionChosen({ioTIFF_JPEG, 0, ioTIFF_BLACKISZERO}),
              (TIOSimpleTiffChoice{ioTIFF_JPEG, 3, ioTIFF_YCBCR}));
    EXPECT_EQ(SimpleTiffColorsChosen({ioTIFF_JPEG, 0, ioTIFF_YCBCR}).Compression, ioTIFF_UNCOMPRESSED);
    EXPECT_EQ(SimpleTiffColorsChosen({ioTIFF_JPEG, 2, ioTIFF_YCBCR}).Compression, ioTIFF_JPEG);
    EXPECT_EQ(SimpleTiffColorsChosen({ioTIFF_CCITT1D, 1, ioTIFF_BLACKISZERO}).Compression, ioTIFF_UNCOMPRESSED);
    EXPECT_EQ(SimpleTiffColorsChosen({ioTIFF_PACKBITS, 1, ioTIFF_RGB}).Compression, ioTIFF_PACKBITS);
}

// BMP and PCX both turn 3 x 5 into item 3, and they keep the item passed in when the samples and
// bits name none (4 x 8, 1 x 2). PNG gives item 1 for 1 x 4 and item 2 for 4 x 8. GIF maps 5 bits
// to item 4, 24 to 7 and 0 to 0.
TEST(ParamsPreviewRules, ColourItemsOfTheOtherPages) {
    EXPECT_EQ(BmpColorsIndex(3, 5, 0), 3);
    EXPECT_EQ(BmpColorsIndex(4, 8, 4), 4);  // kept
    EXPECT_EQ(PcxColorsIndex(3, 5, 0), 3);
    EXPECT_EQ(PcxColorsIndex(1, 2, 1), 1);  // kept
    EXPECT_EQ(PngColorsIndex(1, 4), 1);
    EXPECT_EQ(PngColorsIndex(4, 8), 2);
    EXPECT_EQ(GifColorsIndex(5), 4);
    EXPECT_EQ(GifColorsIndex(24), 7);
    EXPECT_EQ(GifColorsIndex(0), 0);
    EXPECT_EQ(PaletteStepsLayout(4), (TIOSampleLayout{3, 8}));  // BMP "16M (32bit)" as "16M"
    EXPECT_EQ(PngColorsLayout(1), (TIOSampleLayout{1, 8}));
}

}  // namespace
}  // namespace vantrel
