/*
 * Tests the plain functions that move save parameters between the component's parameter record and
 * the preview dialog's cache. LoadPreviewsCache fills the cache from the parameters.
 * ApplyPreviewsPage writes one page's settings back. WritePreviewParams writes what a preview
 * encode needs, and PreviewSimulation reports the colour reduction a page's writer would make. The
 * tests show that loading keeps cached values the parameters cannot express, that applying also
 * sets the file type and sample layout, and that only applying touches image indexes and texts.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "imaging/io/io_params_vals.h"
#include "imaging_view/io_previews_cache.h"
#include "imaging_view/io_previews_simulation.h"

namespace vantrel {
namespace {

// Loading twice into the same cache shows that a load only overwrites fields the parameters map to
// a known value. In the second load, DCT method 7 and two samples leave the earlier DCT method 2
// and BMP item 1 in place, while the PNG item becomes 2.
TEST(ParamsPreviewCache, LoadsEveryPageAndKeepsWhatTheParametersCannotName) {
    TIOParamsVals params;
    params.JPEGQuality = 33;
    params.JPEGDCTMethod = 2;
    params.TIFFCompression = ioTIFF_PACKBITS;
    params.SamplesPerPixel = 1;
    params.BitsPerSample = 4;
    params.TGAJobName = "job";
    TIOPreviewsCache cache;
    LoadPreviewsCache(cache, params);
    EXPECT_EQ(cache.JPEGQuality, 33);
    EXPECT_EQ(cache.JPEGDCTMethod, 2);
    EXPECT_EQ(cache.TIFFCompression, ioTIFF_PACKBITS);
    // One sample of 4 bits gives BMP item 1, and the GIF bits per pixel take the 4 bits as they
    // are.
    EXPECT_EQ(cache.BmpColors, 1);
    EXPECT_EQ(cache.GIFBitsPerPixel, 4);
    EXPECT_EQ(cache.TGAJobName, "job");

    params.JPEGDCTMethod = 7;  // unknown methods are not taken
    params.SamplesPerPixel = 2;
    LoadPreviewsCache(cache, params);
    EXPECT_EQ(cache.JPEGDCTMethod, 2);
    EXPECT_EQ(cache.BmpColors, 1);
    EXPECT_EQ(cache.PcxColors, 1);
    EXPECT_EQ(cache.PNGColors, 2);
}

// Each page turns its cached colour item into samples per pixel and bits per sample. BMP item 4
// gives 3 x 8, PCX item 1 gives 1 x 4 and PNG item 0 gives 1 x 1. GIF page 2 writes its 5 bits and
// leaves samples at the 0 set below.
TEST(ParamsPreviewCache, ApplyingAPageWritesItsLayoutAndFileType) {
    TIOPreviewsCache cache;
    cache.BmpColors = 4;
    cache.PcxColors = 1;
    cache.PNGColors = 0;
    cache.TGAColors = 1;
    cache.GIFBitsPerPixel = 5;
    cache.TIFFSamplesPerPixel = 4;
    cache.TIFFBitsPerSample = 8;
    // page, samples per pixel, bits per sample, file type
    const std::vector<std::tuple<TIOPreviewsPage, int, int, TIOFileType>> cases{
        {ippBMP, 3, 8, ioftBMP}, {ippPCX, 1, 4, ioftPCX},  {ippPNG, 1, 1, ioftPNG},
        {ippTGA, 1, 8, ioftTGA}, {ippGIF2, 0, 5, ioftGIF}, {ippTIFF1, 4, 8, ioftTIFF},
    };
    for (const auto& [page, spp, bps, fileType] : cases) {
        TIOParamsVals params;
        // Samples are cleared first so the GIF row can show that its page writes bits per sample
        // and does not touch samples per pixel.
        params.SamplesPerPixel = 0;
        ApplyPreviewsPage(cache, page, params);
        EXPECT_EQ(params.SamplesPerPixel, spp) << int{page};
        EXPECT_EQ(params.BitsPerSample, bps) << int{page};
        EXPECT_EQ(params.FileType, fileType) << int{page};
    }
}

// Whatever file type the parameters held, here JP2, the JPEG 2000 page writes J2K. Colour space 0
// gives one sample, and 1 or 2 give three, each with 8 bits; the rate is copied unchanged.
TEST(ParamsPreviewCache, Jpeg2000IsAlwaysStoredAsACodeStreamWithItsColourSpace) {
    for (uint8_t colorSpace : {0, 1, 2}) {
        TIOPreviewsCache cache;
        cache.J2000ColorSpace = colorSpace;
        cache.J2000Rate = 0.25;
        TIOParamsVals params;
        params.FileType = ioftJP2;
        ApplyPreviewsPage(cache, ippJ2000, params);
        EXPECT_EQ(params.FileType, ioftJ2K);
        EXPECT_EQ(params.J2000ColorSpace, colorSpace);
        EXPECT_EQ(params.SamplesPerPixel, colorSpace == 0 ? 1 : 3);
        EXPECT_EQ(params.BitsPerSample, 8);
        EXPECT_DOUBLE_EQ(params.J2000Rate, 0.25);
    }
}

// WritePreviewParams leaves the file type unknown and the image index at 0, so a preview encode
// does not take the index. ApplyPreviewsPage copies the index into both the TIFF and GIF fields
// and also copies the page name.
TEST(ParamsPreviewCache, OnlyApplyWritesTheTiffImageIndexAndTexts) {
    TIOPreviewsCache cache;
    cache.TIFFImageIndex = 3;
    cache.TIFFPageName = "scan";
    cache.TIFFCompression = ioTIFF_LZW;
    TIOParamsVals preview;
    WritePreviewParams(cache, ippTIFF1, preview);
    EXPECT_EQ(preview.TIFFCompression, ioTIFF_LZW);
    EXPECT_EQ(preview.TIFFImageIndex, 0);
    EXPECT_EQ(preview.FileType, ioftUnknown);
    TIOParamsVals applied;
    ApplyPreviewsPage(cache, ippTIFF1, applied);
    EXPECT_EQ(applied.TIFFImageIndex, 3);
    EXPECT_EQ(applied.GIFImageIndex, 3);  // the index of every multi-image format
    EXPECT_EQ(applied.TIFFPageName, "scan");
}

// Each row gives the page, photometric, samples and bits, then the expected reduction kind with
// its colour count. TIFF white-is-zero at 1 x 1 expects a 2-entry palette, GIF at 1 x 3 expects 8
// colours, BMP at 1 x 4 expects a reduction to 16, and JPEG expects none even at 1 x 1.
TEST(ParamsPreviewSimulation, TheReductionEachFormatsWriterWouldMake) {
    struct Case {
        TIOPreviewsPage page;
        uint8_t photometric;
        int spp, bps;
        TIOPreviewsSimulation expected;
    };
    const std::vector<Case> cases{
        {ippTIFF1, ioTIFF_BLACKISZERO, 1, 8, {iprGray, 0}},
        {ippTIFF1, ioTIFF_WHITEISZERO, 1, 1, {iprPalette, 2}},
        {ippTIFF1, ioTIFF_RGBPALETTE, 1, 4, {iprPalette, 16}},
        {ippTIFF1, ioTIFF_RGB, 3, 8, {iprDropPalette, 0}},
        {ippTIFF1, ioTIFF_CMYK, 4, 8, {iprNone, 0}},
        {ippGIF1, ioTIFF_RGB, 1, 3, {iprPalette, 8}},
        {ippPNG, ioTIFF_RGB, 3, 8, {iprDropPalette, 0}},
        {ippBMP, ioTIFF_RGB, 1, 4, {iprReduce, 16}},
        {ippPCX, ioTIFF_RGB, 3, 8, {iprNone, 0}},
        {ippJPEG1, ioTIFF_RGB, 1, 1, {iprNone, 0}},
    };
    for (const Case& test : cases) {
        TIOParamsVals params;
        params.TIFFPhotometric = test.photometric;
        params.SamplesPerPixel = test.spp;
        params.BitsPerSample = test.bps;
        EXPECT_EQ(PreviewSimulation(test.page, params), test.expected)
            << int{test.page} << " " << test.spp << " x " << test.bps;
    }
}

}  // namespace
}  // namespace vantrel
