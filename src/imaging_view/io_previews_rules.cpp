/*
 * These are stateless rules behind the preview dialog. They decide which tabs a page mask and file
 * type make visible and active. They also translate sample layouts and TIFF compression or
 * photometric codes to and from the items of the colours and compression combos. Each function
 * takes the current values and returns the new choice; unrecognised inputs mostly fall back to the
 * caller's current index or a fixed default.
 */
#include "imaging_view/io_previews_rules.h"

#include <algorithm>
#include <array>

#include "imaging/io/io_params_vals.h"

namespace vantrel {

// page must be below kPreviewsPageCount, since the array is indexed without a check. JPEG, TIFF
// and GIF each have two entries, one for the full page and one for the simplified page.
TIEDialogPage PreviewsPageFormat(TIOPreviewsPage page) {
    static constexpr std::array<TIEDialogPage, kPreviewsPageCount> kFormats{
        iepJPEG, iepJPEG, iepTIFF, iepTIFF, iepGIF, iepGIF, iepBMP, iepPCX, iepPNG, iepTGA, iepJ2000};
    return kFormats[page];
}

// JP2 and J2K both map to the JPEG2000 page. Any file type without a page gives 0, which adds
// nothing.
uint16_t PreviewsFileTypePageBit(TIOFileType fileType) {
    switch (fileType) {
        case ioftTIFF: return iepTIFF;
        case ioftGIF: return iepGIF;
        case ioftJPEG: return iepJPEG;
        case ioftPCX: return iepPCX;
        case ioftBMP: return iepBMP;
        case ioftPNG: return iepPNG;
        case ioftTGA: return iepTGA;
        case ioftJP2:
        case ioftJ2K: return iepJ2000;
        default: return 0;
    }
}

// The file type's page is added only when the kPreviewsFileTypePage flag is set, and the flag
// stays in the result. For example, kPreviewsFileTypePage with ioftPNG gives kPreviewsFileTypePage
// | iepPNG.
uint16_t PreviewsPageSet(uint16_t pages, TIOFileType fileType) {
    if ((pages & kPreviewsFileTypePage) == 0) return pages;
    return static_cast<uint16_t>(pages | PreviewsFileTypePageBit(fileType));
}

// One candidate is taken per format, using either the full or the simplified variant. A page is
// visible if pageSet has kPreviewsAllPages or its format bit. Active becomes the last visible page
// whose format is in fileTypeDialogPages. For example, with the full set, pageSet = iepGIF |
// iepPNG and fileTypeDialogPages = iepPNG give Visible {ippGIF1, ippPNG} and Active ippPNG.
TIOPreviewsPageChoice PreviewsPageChoice(uint16_t pageSet, bool simplified, uint16_t fileTypeDialogPages) {
    static constexpr std::array kFull{ippJPEG1, ippTIFF1, ippGIF1, ippBMP, ippPCX, ippPNG, ippTGA, ippJ2000};
    static constexpr std::array kSimplified{ippJPEG2, ippTIFF2, ippGIF2, ippBMP, ippPCX, ippPNG, ippTGA, ippJ2000};
    TIOPreviewsPageChoice choice;
    for (TIOPreviewsPage page : simplified ? kSimplified : kFull) {
        const uint16_t format = PreviewsPageFormat(page);
        if ((pageSet & (kPreviewsAllPages | format)) == 0) continue;
        choice.Visible.push_back(page);
        if ((fileTypeDialogPages & format) != 0) choice.Active = page;
    }
    return choice;
}

// The four CCITT and fax codes are returned unchanged as their own index. The positions after them
// depend on hasLZW: with LZW the order is LZW 5, JPEG 6, PackBits 7; without it, JPEG is 5 and
// PackBits is 6. Unlisted codes give 0.
int TiffCompressionToIndex(uint8_t compression, bool hasLZW) {
    switch (compression) {
        case ioTIFF_CCITT1D:
        case ioTIFF_G3FAX1D:
        case ioTIFF_G3FAX2D:
        case ioTIFF_G4FAX: return compression;
        case ioTIFF_LZW: return hasLZW ? 5 : 6;
        case ioTIFF_JPEG: return hasLZW ? 6 : 5;
        case ioTIFF_PACKBITS: return hasLZW ? 7 : 6;
        default: return 0;
    }
}

// Inverse of the mapping above. Indexes 1 to 4 pass through unchanged, and 0, negative or
// out-of-range indexes give ioTIFF_UNCOMPRESSED. For example, index 5 without LZW gives
// ioTIFF_JPEG.
uint8_t TiffIndexToCompression(int index, bool hasLZW) {
    switch (index) {
        case 1:
        case 2:
        case 3:
        case 4: return static_cast<uint8_t>(index);
        case 5: return hasLZW ? ioTIFF_LZW : ioTIFF_JPEG;
        case 6: return hasLZW ? ioTIFF_JPEG : ioTIFF_PACKBITS;
        case 7: return hasLZW ? ioTIFF_PACKBITS : ioTIFF_UNCOMPRESSED;
        default: return ioTIFF_UNCOMPRESSED;
    }
}

namespace {

bool IsGreyPhotometric(uint8_t photometric) {
    return photometric == ioTIFF_WHITEISZERO || photometric == ioTIFF_BLACKISZERO;
}

// The colours item spp and bps name, before the photometric has its say.
int TiffColorsOfSamples(int samplesPerPixel, int bitsPerSample, int current) {
    // One sample of 1, 2–4, 5–8 or 16 bits picks B/W, 16, 256 or 65536. Three 8-bit samples pick
    // 16M. Anything else, such as one 12-bit sample, keeps current.
    if (samplesPerPixel == 1) {
        if (bitsPerSample == 1) return itcBW;
        if (bitsPerSample >= 2 && bitsPerSample <= 4) return itc16;
        if (bitsPerSample >= 5 && bitsPerSample <= 8) return itc256;
        if (bitsPerSample == 16) return itc65536;
    }
    if (samplesPerPixel == 3 && bitsPerSample == 8) return itc16M;
    return current;
}

}  // namespace

// The photometric takes precedence. Anything from ioTIFF_CMYK to ioTIFF_CIELAB means 16M. Grey
// means B/W at 1 bit and 256 otherwise, including 16-bit grey. For other photometrics a B/W result
// is promoted to 16M, so a 1-bit RGB image shows 16M.
int TiffColorsIndex(int samplesPerPixel, int bitsPerSample, uint8_t photometric, int current) {
    const int colors = TiffColorsOfSamples(samplesPerPixel, bitsPerSample, current);
    if (photometric >= ioTIFF_CMYK && photometric <= ioTIFF_CIELAB) return itc16M;
    if (IsGreyPhotometric(photometric)) return bitsPerSample == 1 ? itcBW : itc256;
    return colors == itcBW ? itc16M : colors;
}

// Recomputes the colours item after the photometric changes. Grey keeps B/W and otherwise becomes
// 256, a palette gives 256, a transparency mask keeps the current colours, and everything else
// gives 16M.
int TiffColorsForPhotometric(uint8_t photometric, int colors) {
    if (IsGreyPhotometric(photometric)) return colors == itcBW ? itcBW : itc256;
    if (photometric == ioTIFF_RGBPALETTE) return itc256;
    if (photometric == ioTIFF_TRANSPMASK) return colors;
    return itc16M;
}

// For B/W, photometrics whose value is at most ioTIFF_BLACKISZERO are kept and higher ones become
// it. 16 colours always need a palette. For 256 colours, RGB or anything above ioTIFF_RGBPALETTE
// becomes a palette, while grey is kept. Other colours leave the photometric unchanged.
uint8_t TiffPhotometricForColors(int colors, uint8_t photometric) {
    switch (colors) {
        case itcBW: return std::min<uint8_t>(photometric, ioTIFF_BLACKISZERO);
        case itc16: return ioTIFF_RGBPALETTE;
        case itc256:
            if (photometric == ioTIFF_RGB || photometric > ioTIFF_RGBPALETTE) return ioTIFF_RGBPALETTE;
            return photometric;
        default: return photometric;
    }
}

// CMYK forces four 8-bit samples whatever the colours item. 16M and any unknown item give three
// 8-bit samples.
TIOSampleLayout TiffColorsLayout(int colors, uint8_t photometric) {
    if (photometric == ioTIFF_CMYK) return {4, 8};
    switch (colors) {
        case itcBW: return {1, 1};
        case itc16: return {1, 4};
        case itc256: return {1, 8};
        case itc65536: return {1, 16};
        default: return {3, 8};
    }
}

// Indexes 0 to 3 match the simplified combo's "2", "16", "256" and "16777216". Layouts outside
// these, such as one 16-bit sample, keep current.
int SimplifiedTiffColorsIndex(int samplesPerPixel, int bitsPerSample, int current) {
    if (samplesPerPixel == 1) {
        if (bitsPerSample == 1) return 0;
        if (bitsPerSample >= 2 && bitsPerSample <= 4) return 1;
        if (bitsPerSample >= 5 && bitsPerSample <= 8) return 2;
    }
    if (samplesPerPixel == 3 && bitsPerSample == 8) return 3;
    return current;
}

namespace {

bool IsCcitt(uint8_t compression) { return compression >= ioTIFF_CCITT1D && compression <= ioTIFF_G4FAX; }

}  // namespace

// A CCITT or fax compression forces colours index 0 and photometric ioTIFF_BLACKISZERO. JPEG
// forces colours index 3 and ioTIFF_YCBCR. Any other compression leaves the choice unchanged.
TIOSimpleTiffChoice SimpleTiffCompressionChosen(TIOSimpleTiffChoice choice) {
    if (IsCcitt(choice.Compression)) return {choice.Compression, 0, ioTIFF_BLACKISZERO};
    if (choice.Compression == ioTIFF_JPEG) return {choice.Compression, 3, ioTIFF_YCBCR};
    return choice;
}

// A CCITT or fax compression survives only with 1-bit colours. For example, colours index 2 maps
// to one 8-bit sample, so a G4 choice falls back to uncompressed.
TIOSimpleTiffChoice SimpleTiffColorsChosen(TIOSimpleTiffChoice choice) {
    const TIOSampleLayout layout = PaletteStepsLayout(choice.Colors);
    if (IsCcitt(choice.Compression) && layout.BitsPerSample > 1) choice.Compression = ioTIFF_UNCOMPRESSED;
    if (choice.Compression == ioTIFF_JPEG && layout.BitsPerSample != 8 && layout.SamplesPerPixel != 3) {
        choice.Compression = ioTIFF_UNCOMPRESSED;
    }
    return choice;
}

namespace {

// "B/W", "16", "256" for one sample of 1, 4 or 8 bits.
int PaletteColorsIndex(int bitsPerSample, int current) {
    switch (bitsPerSample) {
        case 1: return 0;
        case 4: return 1;
        case 8: return 2;
        default: return current;
    }
}

}  // namespace

// One sample is mapped through PaletteColorsIndex. Three samples of 5 or 8 bits give index 3
// ("16M"). Index 4 ("16M (32bit)") is returned only when it is passed in as current.
int BmpColorsIndex(int samplesPerPixel, int bitsPerSample, int current) {
    if (samplesPerPixel == 1) return PaletteColorsIndex(bitsPerSample, current);
    if (samplesPerPixel == 3 && (bitsPerSample == 5 || bitsPerSample == 8)) return 3;
    return current;
}

// Unlike BMP, any three-sample layout gives 16M here, whatever its bit depth.
int PcxColorsIndex(int samplesPerPixel, int bitsPerSample, int current) {
    if (samplesPerPixel == 1) return PaletteColorsIndex(bitsPerSample, current);
    if (samplesPerPixel == 3) return 3;
    return current;
}

// The colours index is clamped first, so -1 gives one 1-bit sample and 7 gives three 8-bit
// samples.
TIOSampleLayout PaletteStepsLayout(int colors) {
    static constexpr std::array<TIOSampleLayout, 4> kLayouts{{{1, 1}, {1, 4}, {1, 8}, {3, 8}}};
    return kLayouts[static_cast<size_t>(std::clamp(colors, 0, 3))];
}

// Only one 1-bit sample gives B/W. Any other single-sample layout gives 256, and every
// multi-sample layout gives 16M.
int PngColorsIndex(int samplesPerPixel, int bitsPerSample) {
    if (samplesPerPixel == 1) return bitsPerSample == 1 ? 0 : 1;
    return 2;
}

TIOSampleLayout PngColorsLayout(int colors) {
    static constexpr std::array<TIOSampleLayout, 3> kLayouts{{{1, 1}, {1, 8}, {3, 8}}};
    return kLayouts[static_cast<size_t>(std::clamp(colors, 0, 2))];
}

// Bit depths 1 to 8 map to items 0 to 7; for example, 4 bits gives 3, which is "16" in kGifColors.
// Depths outside that range are clamped, so 0 gives 0 and 16 gives 7.
int GifColorsIndex(int bitsPerSample) { return std::clamp(bitsPerSample, 1, 8) - 1; }

}  // namespace vantrel
