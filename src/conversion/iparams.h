#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coding/bgr_triple.h"
#include "coding/lzw_hooks.h"
#include "conversion/metadata_lists.h"
#include "platform/gdi/platform_color.h"

namespace vantrel {

// A local calendar date and time of day.
struct TLocalDateTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    friend bool operator==(const TLocalDateTime&, const TLocalDateTime&) = default;
};

// The existing-file policies of Existing.
constexpr int32_t kExistingRename = 0;
constexpr int32_t kExistingAsk = 1;
constexpr int32_t kExistingSkip = 2;
constexpr int32_t kExistingReplace = 3;

// The Exif fields of the last JPEG read, written again by the next JPEG write.
struct TExifFields {
    bool HasExif = false;
    std::string ExifImageDescription;
    std::string ExifMake;
    std::string ExifModel;
    int32_t ExifOrientation = 0;
    double ExifXResolution = 0;
    double ExifYResolution = 0;
    int32_t ExifResolutionUnit = 0;
    std::string ExifSoftware;
    std::string ExifArtist;
    std::string ExifDateTime;
    std::array<double, 2> ExifWhitePoint{};
    std::array<double, 6> ExifPrimaryChromaticities{};
    std::array<double, 3> ExifYCbCrCoefficients{};
    int32_t ExifYCbCrPositioning = 0;
    std::array<double, 6> ExifReferenceBlackWhite{};
    std::string ExifCopyright;
    double ExifExposureTime = 0;
    double ExifFNumber = 0;
    int32_t ExifExposureProgram = 0;
    std::array<int32_t, 2> ExifISOSpeedRatings{};
    std::string ExifVersion;
    std::string ExifDateTimeOriginal;
    std::string ExifDateTimeDigitized;
    double ExifCompressedBitsPerPixel = 0;
    double ExifShutterSpeedValue = 0;
    double ExifApertureValue = 0;
    double ExifBrightnessValue = 0;
    double ExifExposureBiasValue = 0;
    double ExifMaxApertureValue = 0;
    double ExifSubjectDistance = 0;
    int32_t ExifMeteringMode = 0;
    int32_t ExifLightSource = 0;
    int32_t ExifFlash = 0;
    double ExifFocalLength = 0;
    std::string ExifSubsecTime;
    std::string ExifSubsecTimeOriginal;
    std::string ExifSubsecTimeDigitized;
    std::string ExifFlashpixVersion;
    int32_t ExifColorSpace = 0;
    int32_t ExifPixelXDimension = 0;
    int32_t ExifPixelYDimension = 0;
    std::string ExifRelatedSoundFile;
    double ExifFocalPlaneXResolution = 0;
    double ExifFocalPlaneYResolution = 0;
    int32_t ExifFocalPlaneResolutionUnit = 0;
    double ExifExposureIndex = 0;
    int32_t ExifSensingMethod = 0;
    int32_t ExifFileSource = 0;
    int32_t ExifSceneType = 0;
    std::string ExifUserComment;
    std::string ExifUserCommentCode;

    // Exif tags 40091 to 40095
    std::u16string ExifXPTitle;
    std::u16string ExifXPComment;
    std::u16string ExifXPAuthor;
    std::u16string ExifXPKeywords;
    std::u16string ExifXPSubject;
};

// The parameters of every conversion: the settings of a run, the output options of each format,
// and what the program's own readers found in the last picture they read, for the next writer.
// LoadFromIni fills the settings from the settings file; everything else starts at the defaults
// of SetDefaults (or zero) and keeps what a reader last stored.
class TIParams : public TExifFields {
public:
    // Copies the installed LZW hooks and stores the defaults.
    TIParams();

    // Stores every default, empties the palette and the markers and resets the Exif block.
    // Width, Height, DpiX, DpiY, IptcInfo and MakerNote are left as they are.
    void SetDefaults();
    // Reads the settings from the settings file (GetIniFileName), keeping the current value of
    // every missing key and holding every value read to its valid range.
    void LoadFromIni();
    // As LoadFromIni, from the named file.
    void LoadFromIniFile(const std::string& fileName);
    // Clears HasExif, every Exif text and every Exif number.
    void ResetExif();

    // Replaces the palette by a copy of count entries (none for a null or empty table).
    void SetPalette(const TBgrTriple* entries, int32_t count);
    void ClearPalette();

    // Exif array accessors; the index must lie within the array (std::out_of_range otherwise).
    int32_t GetExifISOSpeedRatings(int index) const;
    double GetExifWhitePoint(int index) const;
    double GetExifYCbCrCoefficients(int index) const;
    double GetExifPrimaryChromaticities(int index) const;
    double GetExifReferenceBlackWhite(int index) const;
    void SetExifISOSpeedRatings(int index, int32_t value);
    void SetExifWhitePoint(int index, double value);
    void SetExifYCbCrCoefficients(int index, double value);
    void SetExifPrimaryChromaticities(int index, double value);
    void SetExifReferenceBlackWhite(int index, double value);
    void SetExifOrientation(int32_t value) { ExifOrientation = value; }
    void SetExifXResolution(double value) { ExifXResolution = value; }
    void SetExifYResolution(double value) { ExifYResolution = value; }

    // ---- Settings of a run
    bool AutoSaveInfo = true;
    // The largest picture the readers allocate, in million pixels; 0 for the default limits
    // (RunContextOf turns it into the run's picture limits).
    int32_t MaxPictureMegapixels = 0;
    int32_t Existing = kExistingAsk;
    std::uintptr_t OwnerWindow = 0;  // opaque window handle, not consulted
    std::string Char = "_";
    bool SameAs = true;
    std::string OutputPath;  // DefaultOutputPath(); "%InputPath%..." is the source's folder plus the rest
    bool CanRename = false;
    std::string Prefix;
    std::string Suffix;
    std::string LengthNO = "3";  // decimal digits 0..20 only
    int32_t StartNO = 1;

    // ---- Picture found by the last reader
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t DpiX = 0;
    int32_t DpiY = 0;
    int32_t BitsPerSample = 8;
    int32_t SamplesPerPixel = 3;

    // ---- BMP
    bool BitmapCompression = false;
    int32_t BitmapColors = 24;
    int32_t BitmapDither = 0;

    // ---- GIF
    int32_t GifColorCount = 256;
    int32_t GifDither = 0;
    bool GifInterlaced = false;
    TBgrTriple GifTransparentColor;
    std::string GifVersion = "GIF89a";
    int32_t GifImageLeft = 0;
    int32_t GifImageTop = 0;
    int32_t GifDelayTime = 0;
    bool GifTransparent = false;
    int32_t GifScreenWidth = 0;
    int32_t GifScreenHeight = 0;
    TBgrTriple GifBackgroundColor;
    int32_t GifAspectRatio = 0;
    TGifLzwDecoder GifLzwDecoder = nullptr;
    TGifLzwEncoder GifLzwEncoder = nullptr;

    // ---- PNG
    TBgrTriple PngTransparentColor;
    uint8_t PngFilter = 0;
    int32_t PngCompression = 5;
    int32_t PngColorCount = 256;
    int32_t PngDither = 0;
    bool PngInterlaced = false;
    bool PngTransparent = false;
    int32_t PngColorType = 2;  // 2 true colour, 3 indexed

    // ---- ICO
    int32_t IconColors = 240;  // 2, 16, 256, 160, 240, 320 for 1, 4, 8, 16, 24, 32 bits
    PlatformColor IconTransparentColor = 0xFFFFFF;
    int32_t IconWidth = 32;
    int32_t IconHeight = 32;

    // ---- WBMP
    int32_t WbmpDither = 0;

    // ---- TIFF
    uint8_t TiffCompression = 0;  // 0 none, 1 modified Huffman, 2 G3, 3 G3 2-D, 4 G4, 5 LZW, 8 PackBits
    int32_t TiffImageIndex = 0;
    uint8_t TiffPhotometric = 2;  // 0 or 1 bilevel, 5 CMYK, other RGB
    int32_t TiffXPosition = 0;
    int32_t TiffYPosition = 0;
    std::string TiffDocumentName;
    std::string TiffImageDescription;
    std::string TiffPageName;
    int32_t TiffPageNumber = 0;
    int32_t TiffPageCount = 0;
    TTiffLzwDecoder TiffLzwDecoder = nullptr;
    TTiffLzwEncoder TiffLzwEncoder = nullptr;
    int32_t TiffSamplesPerPixel = 4;
    int32_t TiffBitsPerSample = 8;

    // ---- TGA
    int32_t TgaXOrigin = 0;
    int32_t TgaYOrigin = 0;
    bool TgaCompression = false;
    std::string TgaImageId;
    std::string TgaAuthor;
    TLocalDateTime TgaDateTime;  // today at 00:00:00 after SetDefaults
    std::string TgaJobName;
    TBgrTriple TgaKeyColor;
    double TgaAspectRatio = 1.0;
    double TgaGamma = 2.2;
    bool TgaGrayscale = false;

    // ---- PCX
    int32_t PcxVersion = 5;
    bool PcxCompression = true;

    // ---- JPEG
    uint8_t JpegColorSpace = 2;  // 0 RGB, 1 grey, 2 YCbCr, 3 CMYK, 4 YCCK
    int32_t JpegQuality = 65;    // 1..100
    uint8_t JpegDctMethod = 0;   // 0 integer slow, 1 integer fast, 2 floating point
    bool JpegOptimalHuffman = false;
    int32_t JpegSmoothing = 0;   // 0..100
    bool JpegProgressive = false;
    uint8_t JpegScale = 1;       // 0 automatic, 1..4 for 1/1, 1/2, 1/4, 1/8

    // ---- Metadata of the last JPEG read
    conversion::TIEMarkerList Markers;
    conversion::TIEIPTCInfoList IptcInfo;

    conversion::TIETagsHandler MakerNote;
    // ---- Palette of the last indexed picture read; PaletteCount entries of Palette are valid
    // (SetPalette keeps the two in step; a writer that sets PaletteCount keeps it <= Palette.size()).
    std::vector<TBgrTriple> Palette;
    int32_t PaletteCount = 0;
};

// The default output folder: the user's home folder with a trailing "/" (the root without HOME).
std::string DefaultOutputPath();

// The least number of digits of output numbers as LengthNO holds it: the decimal text of a
// number 0..20, or "3" for any other text.
std::string NormalizedNumberLength(std::string_view text);

// The settings file: "vantrel.ini" in the per-user folder.
std::string GetIniFileName();

}  // namespace vantrel
