#pragma once
// The rules of the parameters preview dialog that need no widget: which pages it shows, and how
// its combo items map to compressions, photometrics, samples per pixel and bits per sample.
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/ie_file_type.h"

namespace vantrel {

// The dialog's pages in tab order; JPEG, TIFF and GIF have a full (1) and a simplified (2)
// page, the other formats one page for both forms.
enum TIOPreviewsPage : uint8_t {
    ippJPEG1,
    ippJPEG2,
    ippTIFF1,
    ippTIFF2,
    ippGIF1,
    ippGIF2,
    ippBMP,
    ippPCX,
    ippPNG,
    ippTGA,
    ippJ2000,
};
inline constexpr int kPreviewsPageCount = 11;

// PageSet bits besides the formats' own (TIEDialogPage): every page, and the current file
// type's page.
inline constexpr uint16_t kPreviewsAllPages = 1;
inline constexpr uint16_t kPreviewsFileTypePage = 2;

// The format bit (TIEDialogPage) a page belongs to.
TIEDialogPage PreviewsPageFormat(TIOPreviewsPage page);
// The format bit of a file type's page; 0 for file types without one.
uint16_t PreviewsFileTypePageBit(TIOFileType fileType);
// The page set asked for, with the file type's bit added when the set holds
// kPreviewsFileTypePage.
uint16_t PreviewsPageSet(uint16_t pages, TIOFileType fileType);

// The pages a form shows (in showing order) and the active one: the last shown page whose
// format is among the file type's dialog pages; nullopt when none is.
struct TIOPreviewsPageChoice {
    std::vector<TIOPreviewsPage> Visible;
    std::optional<TIOPreviewsPage> Active;
};
TIOPreviewsPageChoice PreviewsPageChoice(uint16_t pageSet, bool simplified, uint16_t fileTypeDialogPages);

// ---- TIFF compression combos: "UNCOMPRESSED", "CCITT1D", "G3FAX1D", "G3FAX2D", "G4FAX",
// "LZW" (only with the LZW encoder), "JPEG", "PACKBITS".
int TiffCompressionToIndex(uint8_t compression, bool hasLZW);
// Item indexes beyond the list give uncompressed.
uint8_t TiffIndexToCompression(int index, bool hasLZW);

// ---- TIFF colours ("B/W", "16", "256", "65536", "16M") and photometric (TIOTIFFPhotometInterpret).
enum TIOTiffColors : uint8_t { itcBW, itc16, itc256, itc65536, itc16M };
// The colours item for spp and bps under the photometric; current when spp and bps name none
// and the photometric leaves it.
int TiffColorsIndex(int samplesPerPixel, int bitsPerSample, uint8_t photometric, int current);
// The colours a newly chosen photometric implies.
int TiffColorsForPhotometric(uint8_t photometric, int colors);
// The photometric newly chosen colours imply.
uint8_t TiffPhotometricForColors(int colors, uint8_t photometric);

// Samples per pixel and bits per sample of a colours item.
struct TIOSampleLayout {
    int32_t SamplesPerPixel;
    int32_t BitsPerSample;
    bool operator==(const TIOSampleLayout&) const = default;
};
TIOSampleLayout TiffColorsLayout(int colors, uint8_t photometric);

// ---- Simplified TIFF colours ("2", "16", "256", "16777216").
int SimplifiedTiffColorsIndex(int samplesPerPixel, int bitsPerSample, int current);

// The simplified TIFF page's compression (TIOTIFFCompression), colours item and photometric,
// which a choice in one combo adjusts in the others.
struct TIOSimpleTiffChoice {
    uint8_t Compression;
    int Colors;
    uint8_t Photometric;
    bool operator==(const TIOSimpleTiffChoice&) const = default;
};
// A CCITT compression makes the picture bilevel with black as zero; JPEG makes it 16M YCbCr.
TIOSimpleTiffChoice SimpleTiffCompressionChosen(TIOSimpleTiffChoice choice);
// More than one bit drops a CCITT compression; JPEG stays only for 8 bits or three samples.
TIOSimpleTiffChoice SimpleTiffColorsChosen(TIOSimpleTiffChoice choice);

// ---- Colour items of the other pages.
// BMP ("B/W", "16", "256", "16M", "16M (32bit)") and PCX ("B/W", "16", "256", "16M").
int BmpColorsIndex(int samplesPerPixel, int bitsPerSample, int current);
int PcxColorsIndex(int samplesPerPixel, int bitsPerSample, int current);
// Items 0 to 3 of the simplified TIFF, BMP and PCX colours: 1 x 1, 1 x 4, 1 x 8 and 3 x 8 bits;
// later items (BMP "16M (32bit)") as the last.
TIOSampleLayout PaletteStepsLayout(int colors);
// PNG and Targa ("B/W", "256", "16M").
int PngColorsIndex(int samplesPerPixel, int bitsPerSample);
TIOSampleLayout PngColorsLayout(int colors);
// GIF ("B/W", "4", ... "256"): the bits per pixel less one, bits out of 1..8 clamped.
int GifColorsIndex(int bitsPerSample);

}  // namespace vantrel
