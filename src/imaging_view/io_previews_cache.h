#pragma once
// The parameters preview dialog's private copy of every page's saving parameters, and how it
// goes into TIOParamsVals: for the preview (into the source picture's parameters) and on OK.
#include <cstdint>
#include <string>

#include "coding/lzw_hooks.h"
#include "imaging/model/ie_pixel_format.h"
#include "imaging_view/io_previews_rules.h"

namespace vantrel {

struct TIOParamsVals;

struct TIOPreviewsCache {
    // JPEG
    int32_t JPEGQuality = 0;
    uint8_t JPEGColorSpace = 0;
    uint8_t JPEGDCTMethod = 0;
    bool JPEGOptimalHuffman = false;
    int32_t JPEGSmooth = 0;
    bool JPEGProgressive = false;
    // JPEG 2000
    double J2000Rate = 0;
    uint8_t J2000ColorSpace = 0;
    // TIFF
    TTiffLzwDecoder TIFFLZWDecompress = nullptr;
    TTiffLzwEncoder TIFFLZWCompress = nullptr;
    uint8_t TIFFCompression = 0;
    int32_t TIFFImageIndex = 0;
    uint8_t TIFFPhotometric = 0;
    int32_t TIFFXPos = 0;
    int32_t TIFFYPos = 0;
    std::string TIFFDocumentName;
    std::string TIFFImageDescription;
    std::string TIFFPageName;
    int32_t TIFFPageNumber = 0;
    int32_t TIFFPageCount = 0;
    int32_t TIFFSamplesPerPixel = 0;
    int32_t TIFFBitsPerSample = 0;
    // GIF
    TGifLzwDecoder GIFLZWDecompress = nullptr;
    TGifLzwEncoder GIFLZWCompress = nullptr;
    int32_t GIFImageIndex = 0;
    int32_t GIFXPos = 0;
    int32_t GIFYPos = 0;
    int32_t GIFDelayTime = 0;
    bool GIFTransparent = false;
    TBGRPixel GIFTranspColor;
    bool GIFInterlaced = false;
    TBGRPixel GIFBackground;
    int32_t GIFBitsPerPixel = 8;
    // BMP and PCX (colour items of their pages)
    uint8_t BmpCompression = 0;
    int BmpColors = 0;
    bool PcxCompression = false;
    int PcxColors = 0;
    // PNG
    int PNGColors = 0;
    bool PNGInterlaced = false;
    TBGRPixel PNGBackground;
    uint8_t PNGFilter = 0;
    int32_t PNGCompression = 0;
    // Targa
    int TGAColors = 0;
    TBGRPixel TGABackground;
    bool TGACompressed = false;
    std::string TGAJobName;
    std::string TGAImageID;
};

// Takes every page's values from params. Colour items that spp and bps do not name keep their
// cached value; a DCT method above 2 keeps the cached one.
void LoadPreviewsCache(TIOPreviewsCache& cache, const TIOParamsVals& params);

// Writes what the page's preview encodes with into the parameters of the picture to encode.
void WritePreviewParams(const TIOPreviewsCache& cache, TIOPreviewsPage page, TIOParamsVals& params);

// Writes the page's values into params with the file type of the page's format (JPEG 2000
// as a code stream); the chosen parameters on OK and Apply.
void ApplyPreviewsPage(const TIOPreviewsCache& cache, TIOPreviewsPage page, TIOParamsVals& params);

}  // namespace vantrel
