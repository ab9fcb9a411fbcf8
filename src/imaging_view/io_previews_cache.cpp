/*
 * Copies saving parameters between TIOParamsVals and the dialog's per-page cache.
 * LoadPreviewsCache fills every format's cache fields from one set of parameters through four
 * independent loaders. WritePreviewParams copies only what changes a page's coded file into the
 * source picture's parameters before a preview. ApplyPreviewsPage writes those fields plus the
 * page's descriptive fields and sets FileType for OK and Apply. Colour choices are kept as combo
 * item indexes and become samples-per-pixel and bits-per-sample layouts through the rules helpers
 * only when written out.
 */
#include "imaging_view/io_previews_cache.h"

#include "imaging/io/io_params_vals.h"

namespace vantrel {
namespace {

// Highest DCT method that crosses between cache and parameters in either direction; a value above
// it leaves the destination untouched, so parameters holding method 5 keep the cache's earlier
// method.
constexpr uint8_t kLastDCTMethod = 2;

// Fills the JPEG 2000 fields as well as the JPEG ones, so both JPEG pages and the JPEG 2000 page
// start from this one call.
void LoadJpegFamily(TIOPreviewsCache& cache, const TIOParamsVals& params) {
    cache.JPEGQuality = params.JPEGQuality;
    cache.JPEGColorSpace = params.JPEGColorSpace;
    if (params.JPEGDCTMethod <= kLastDCTMethod) cache.JPEGDCTMethod = params.JPEGDCTMethod;
    cache.JPEGOptimalHuffman = params.JPEGOptimalHuffman;
    cache.JPEGSmooth = params.JPEGSmooth;
    cache.JPEGProgressive = params.JPEGProgressive;
    cache.J2000Rate = params.J2000Rate;
    cache.J2000ColorSpace = params.J2000ColorSpace;
}

// The layout comes from the shared SamplesPerPixel and BitsPerSample, so the cached TIFF layout is
// whatever the parameters held when loaded, not a TIFF-only value.
void LoadTiff(TIOPreviewsCache& cache, const TIOParamsVals& params) {
    cache.TIFFLZWDecompress = params.TIFFLZWDecompress;
    cache.TIFFLZWCompress = params.TIFFLZWCompress;
    cache.TIFFCompression = params.TIFFCompression;
    cache.TIFFImageIndex = params.TIFFImageIndex;
    cache.TIFFPhotometric = params.TIFFPhotometric;
    cache.TIFFXPos = params.TIFFXPos;
    cache.TIFFYPos = params.TIFFYPos;
    cache.TIFFDocumentName = params.TIFFDocumentName;
    cache.TIFFImageDescription = params.TIFFImageDescription;
    cache.TIFFPageName = params.TIFFPageName;
    cache.TIFFPageNumber = params.TIFFPageNumber;
    cache.TIFFPageCount = params.TIFFPageCount;
    cache.TIFFSamplesPerPixel = params.SamplesPerPixel;
    cache.TIFFBitsPerSample = params.BitsPerSample;
}

void LoadGif(TIOPreviewsCache& cache, const TIOParamsVals& params) {
    cache.GIFLZWDecompress = params.GIFLZWDecompress;
    cache.GIFLZWCompress = params.GIFLZWCompress;
    cache.GIFImageIndex = params.GIFImageIndex;
    cache.GIFXPos = params.GIFXPos;
    cache.GIFYPos = params.GIFYPos;
    cache.GIFDelayTime = params.GIFDelayTime;
    cache.GIFTransparent = params.GIFTransparent;
    cache.GIFTranspColor = params.GIFTranspColor;
    cache.GIFInterlaced = params.GIFInterlaced;
    cache.GIFBackground = params.GIFBackground;
    // Kept as bits per pixel, the item index plus one, the same form in which ComboBox5Click and
    // ComboBox18Change read the GIF colour combos back.
    cache.GIFBitsPerPixel = GifColorsIndex(params.BitsPerSample) + 1;
}

void LoadOtherFormats(TIOPreviewsCache& cache, const TIOParamsVals& params) {
    const int spp = params.SamplesPerPixel;
    const int bps = params.BitsPerSample;
    cache.BmpCompression = params.BmpCompression;
    // BMP and PCX pass their cached item as a fallback, so a sample layout their lists do not name
    // keeps the earlier choice; PNG and Targa get no fallback.
    cache.BmpColors = BmpColorsIndex(spp, bps, cache.BmpColors);
    cache.PcxCompression = params.PcxCompression;
    cache.PcxColors = PcxColorsIndex(spp, bps, cache.PcxColors);
    cache.PNGColors = PngColorsIndex(spp, bps);
    cache.PNGInterlaced = params.PNGInterlaced;
    cache.PNGBackground = params.PNGBackground;
    cache.PNGFilter = params.PNGFilter;
    cache.PNGCompression = params.PNGCompression;
    // Targa uses the PNG colour mapping both here and in WriteTgaCoding, so the two pages share
    // one item-to-layout table.
    cache.TGAColors = PngColorsIndex(spp, bps);
    cache.TGABackground = params.TGABackground;
    cache.TGACompressed = params.TGACompressed;
    cache.TGAJobName = params.TGAJobName;
    cache.TGAImageID = params.TGAImageID;
}

// Sets both layout fields together, so a page write never leaves samples from one choice with bits
// from another.
void SetLayout(TIOParamsVals& params, TIOSampleLayout layout) {
    params.SamplesPerPixel = layout.SamplesPerPixel;
    params.BitsPerSample = layout.BitsPerSample;
}

// Writes only the JPEG fields; the JPEG 2000 fields loaded alongside them go through WriteJ2000.
void WriteJpeg(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    params.JPEGQuality = cache.JPEGQuality;
    params.JPEGColorSpace = cache.JPEGColorSpace;
    if (cache.JPEGDCTMethod <= kLastDCTMethod) params.JPEGDCTMethod = cache.JPEGDCTMethod;
    params.JPEGOptimalHuffman = cache.JPEGOptimalHuffman;
    params.JPEGSmooth = cache.JPEGSmooth;
    params.JPEGProgressive = cache.JPEGProgressive;
}

// Only the fields that change the coded file, which is all the preview needs; ApplyTiff adds the
// image index, position, names and page numbers.
void WriteTiffCoding(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    params.TIFFLZWDecompress = cache.TIFFLZWDecompress;
    params.TIFFLZWCompress = cache.TIFFLZWCompress;
    params.TIFFCompression = cache.TIFFCompression;
    params.TIFFPhotometric = cache.TIFFPhotometric;
    params.SamplesPerPixel = cache.TIFFSamplesPerPixel;
    params.BitsPerSample = cache.TIFFBitsPerSample;
}

void ApplyTiff(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    WriteTiffCoding(cache, params);
    // Goes through SetImageIndex rather than a field assignment, as ApplyGif does for its index.
    params.SetImageIndex(cache.TIFFImageIndex);
    params.TIFFXPos = cache.TIFFXPos;
    params.TIFFYPos = cache.TIFFYPos;
    params.TIFFDocumentName = cache.TIFFDocumentName;
    params.TIFFImageDescription = cache.TIFFImageDescription;
    params.TIFFPageName = cache.TIFFPageName;
    params.TIFFPageNumber = cache.TIFFPageNumber;
    params.TIFFPageCount = cache.TIFFPageCount;
    params.FileType = ioftTIFF;
}

void ApplyGif(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    params.SetImageIndex(cache.GIFImageIndex);
    params.GIFXPos = cache.GIFXPos;
    params.GIFYPos = cache.GIFYPos;
    params.GIFDelayTime = cache.GIFDelayTime;
    params.GIFTransparent = cache.GIFTransparent;
    params.GIFTranspColor = cache.GIFTranspColor;
    params.GIFInterlaced = cache.GIFInterlaced;
    params.GIFBackground = cache.GIFBackground;
    params.BitsPerSample = cache.GIFBitsPerPixel;
    params.FileType = ioftGIF;
}

// Shared by the preview and by Apply; the background is added only in ApplyPreviewsPage because it
// does not change the coded file.
void WritePngCoding(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    SetLayout(params, PngColorsLayout(cache.PNGColors));
    params.PNGInterlaced = cache.PNGInterlaced;
    params.PNGFilter = cache.PNGFilter;
    params.PNGCompression = cache.PNGCompression;
}

void WriteTgaCoding(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    SetLayout(params, PngColorsLayout(cache.TGAColors));
    params.TGACompressed = cache.TGACompressed;
}

void WriteJ2000(const TIOPreviewsCache& cache, TIOParamsVals& params) {
    params.J2000Rate = cache.J2000Rate;
    params.J2000ColorSpace = cache.J2000ColorSpace;
}

}  // namespace

// LoadOtherFormats reads the cache's earlier BMP and PCX items as fallbacks, so loading into a
// cache that already holds values can give a different result than loading into a fresh one.
void LoadPreviewsCache(TIOPreviewsCache& cache, const TIOParamsVals& params) {
    LoadJpegFamily(cache, params);
    LoadTiff(cache, params);
    LoadGif(cache, params);
    LoadOtherFormats(cache, params);
}

// There is no default branch, so a page whose format is none of these eight writes nothing.
// FileType and the descriptive fields stay as they are, because the preview calls the format's own
// save function directly.
void WritePreviewParams(const TIOPreviewsCache& cache, TIOPreviewsPage page, TIOParamsVals& params) {
    switch (PreviewsPageFormat(page)) {
        case iepJPEG: WriteJpeg(cache, params); break;
        case iepJ2000:
            WriteJ2000(cache, params);
            SetLayout(params, {3, 8});  // the grey choice too: the encoder's colour space decides
            break;
        case iepTIFF: WriteTiffCoding(cache, params); break;
        case iepGIF:
            // GIF always encodes as one sample of the chosen bit count; for example, 4 bits per
            // pixel gives the layout {1, 4}.
            SetLayout(params, {1, cache.GIFBitsPerPixel});
            params.GIFInterlaced = cache.GIFInterlaced;
            break;
        case iepBMP:
            params.BmpCompression = cache.BmpCompression;
            // The same PaletteStepsLayout mapping serves BMP, PCX and the simplified TIFF colours.
            SetLayout(params, PaletteStepsLayout(cache.BmpColors));
            break;
        case iepPCX:
            params.PcxCompression = cache.PcxCompression;
            SetLayout(params, PaletteStepsLayout(cache.PcxColors));
            break;
        case iepPNG: WritePngCoding(cache, params); break;
        case iepTGA: WriteTgaCoding(cache, params); break;
    }
}

// Every case ends with FileType set to the page's format. BMP and PCX reuse WritePreviewParams
// because they have no fields beyond the coded ones.
void ApplyPreviewsPage(const TIOPreviewsCache& cache, TIOPreviewsPage page, TIOParamsVals& params) {
    switch (PreviewsPageFormat(page)) {
        case iepJPEG:
            WriteJpeg(cache, params);
            params.FileType = ioftJPEG;
            break;
        case iepJ2000:
            WriteJ2000(cache, params);
            // Colour space 0 saves one 8-bit sample and any other value three, whereas the preview
            // always encodes three.
            SetLayout(params, {cache.J2000ColorSpace == 0 ? 1 : 3, 8});
            params.FileType = ioftJ2K;
            break;
        case iepTIFF: ApplyTiff(cache, params); break;
        case iepGIF: ApplyGif(cache, params); break;
        case iepBMP:
            WritePreviewParams(cache, page, params);
            params.FileType = ioftBMP;
            break;
        case iepPCX:
            WritePreviewParams(cache, page, params);
            params.FileType = ioftPCX;
            break;
        case iepPNG:
            WritePngCoding(cache, params);
            params.PNGBackground = cache.PNGBackground;
            params.FileType = ioftPNG;
            break;
        case iepTGA:
            WriteTgaCoding(cache, params);
            params.TGABackground = cache.TGABackground;
            params.TGAJobName = cache.TGAJobName;
            params.TGAImageID = cache.TGAImageID;
            params.FileType = ioftTGA;
            break;
    }
}

}  // namespace vantrel
