#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coding/lzw_hooks.h"
#include "imaging/model/ie_icc.h"
#include "imaging/model/ie_imaging_annot.h"
#include "imaging/model/ie_iptc_info_list.h"
#include "imaging/model/ie_marker_list.h"
#include "imaging/model/ie_pixel_format.h"
#include "imaging/model/ie_tags_handler.h"
#include "platform/string_list.h"

namespace vantrel {

class TIEBitmap;

// What the parameters ask of the component that owns them.
class TIOParamsOwner {
public:
    // The component's picture, or null.
    virtual TIEBitmap* ParamsOwnerPicture() = 0;
    // Pass a resolution on to the attached view; nothing when no view is attached.
    virtual void PassDpiXToView(int32_t value) = 0;
    virtual void PassDpiYToView(int32_t value) = 0;

protected:
    ~TIOParamsOwner() = default;
};

// Bits of TIFFCompression (the TIFF code in brackets).
enum TIOTIFFCompression : uint8_t {
    ioTIFF_UNCOMPRESSED = 0,
    ioTIFF_CCITT1D = 1,   // 2
    ioTIFF_G3FAX1D = 2,   // 3
    ioTIFF_G3FAX2D = 3,   // 3 with the 2-D option
    ioTIFF_G4FAX = 4,     // 4
    ioTIFF_LZW = 5,       // 5
    ioTIFF_OLDJPEG = 6,   // 6
    ioTIFF_JPEG = 7,      // 7
    ioTIFF_PACKBITS = 8,  // 32773
    ioTIFF_UNKNOWN = 9,
};

// TIFFPhotometric values (CIELab is TIFF value 8).
enum TIOTIFFPhotometInterpret : uint8_t {
    ioTIFF_WHITEISZERO = 0,
    ioTIFF_BLACKISZERO = 1,
    ioTIFF_RGB = 2,
    ioTIFF_RGBPALETTE = 3,
    ioTIFF_TRANSPMASK = 4,
    ioTIFF_CMYK = 5,
    ioTIFF_YCBCR = 6,
    ioTIFF_CIELAB = 7,
};

// JPEGColorSpace and TIFFJPEGColorSpace values.
enum TIOJPEGColorSpace : uint8_t { ioJPEG_RGB = 0, ioJPEG_GRAYLEV = 1, ioJPEG_YCbCr = 2, ioJPEG_CMYK = 3, ioJPEG_YCbCrK = 4 };

// The Exif and GPS fields of TIOParamsVals; ResetEXIF sets them back to these values. A field
// that no file or caller gave holds "not present" (empty, -1 for the integers of the Exif
// directory, nothing for the single rationals of the Exif and GPS directories), and its tag is
// then not written.
struct TIOExifFields {
    // ---- Exif (each the value of the tag in brackets)
    std::string EXIFImageDescription;  // 270
    std::string EXIFMake;              // 271
    std::string EXIFModel;             // 272
    int32_t EXIFOrientation = 0;       // 274, kept equal to TIFFOrientation
    double EXIFXResolution = 0;        // 282
    double EXIFYResolution = 0;        // 283
    int32_t EXIFResolutionUnit = 0;    // 296
    std::string EXIFSoftware;          // 305
    std::string EXIFArtist;            // 315
    std::string EXIFDateTime;          // 306
    std::array<double, 2> EXIFWhitePoint{};             // 318
    std::array<double, 6> EXIFPrimaryChromaticities{};  // 319
    std::array<double, 3> EXIFYCbCrCoefficients{};      // 529
    int32_t EXIFYCbCrPositioning = 0;                   // 531
    std::array<double, 6> EXIFReferenceBlackWhite{};    // 532
    std::string EXIFCopyright;                // 33432
    std::optional<double> EXIFExposureTime;   // 33434
    std::optional<double> EXIFFNumber;        // 33437
    int32_t EXIFExposureProgram = -1;         // 34850
    std::array<int32_t, 2> EXIFISOSpeedRatings{};  // 34855
    std::string EXIFExifVersion;              // 36864
    std::string EXIFDateTimeOriginal;         // 36867
    std::string EXIFDateTimeDigitized;        // 36868
    std::optional<double> EXIFCompressedBitsPerPixel; // 37122
    std::optional<double> EXIFShutterSpeedValue; // 37377
    std::optional<double> EXIFApertureValue;  // 37378
    std::optional<double> EXIFBrightnessValue; // 37379
    std::optional<double> EXIFExposureBiasValue; // 37380
    std::optional<double> EXIFMaxApertureValue; // 37381
    std::optional<double> EXIFSubjectDistance; // 37382
    int32_t EXIFMeteringMode = -1;            // 37383
    int32_t EXIFLightSource = -1;             // 37384
    int32_t EXIFFlash = -1;                   // 37385
    std::optional<double> EXIFFocalLength;    // 37386
    std::string EXIFSubsecTime;               // 37520
    std::string EXIFSubsecTimeOriginal;       // 37521
    std::string EXIFSubsecTimeDigitized;      // 37522
    std::string EXIFFlashPixVersion;          // 40960
    int32_t EXIFColorSpace = -1;              // 40961
    int32_t EXIFExifImageWidth = 0;           // 40962
    int32_t EXIFExifImageHeight = 0;          // 40963
    std::string EXIFRelatedSoundFile;         // 40964
    std::optional<double> EXIFFocalPlaneXResolution; // 41486
    std::optional<double> EXIFFocalPlaneYResolution; // 41487
    int32_t EXIFFocalPlaneResolutionUnit = -1; // 41488
    std::optional<double> EXIFExposureIndex;  // 41493
    int32_t EXIFSensingMethod = -1;           // 41495
    int32_t EXIFFileSource = -1;              // 41728
    int32_t EXIFSceneType = -1;               // 41729
    std::string EXIFUserComment;              // 37510 without its character code
    std::string EXIFUserCommentCode;          // the 8-byte code that starts tag 37510
    TIETagsHandler EXIFMakerNote;             // 37500 as a raw tag directory
    std::u16string EXIFXPTitle;               // 40091
    std::u16string EXIFXPComment;             // 40092
    std::u16string EXIFXPAuthor;              // 40093
    std::u16string EXIFXPKeywords;            // 40094
    std::u16string EXIFXPSubject;             // 40095
    // -1 means "not present" here also for the zoom ratio, a rational.
    int32_t EXIFExposureMode = -1;            // 41986
    int32_t EXIFWhiteBalance = -1;            // 41987
    double EXIFDigitalZoomRatio = -1.0;       // 41988
    int32_t EXIFFocalLengthIn35mmFilm = -1;   // 41989
    int32_t EXIFSceneCaptureType = -1;        // 41990
    int32_t EXIFGainControl = -1;             // 41991
    int32_t EXIFContrast = -1;                // 41992
    int32_t EXIFSaturation = -1;              // 41993
    int32_t EXIFSharpness = -1;               // 41994
    int32_t EXIFSubjectDistanceRange = -1;    // 41996
    std::string EXIFImageUniqueID;            // 42016

    // ---- GPS (each the value of the GPS tag in brackets); a non-empty EXIFGPSVersionID makes
    // writers add the GPS directory
    std::string EXIFGPSVersionID;             // 0
    std::string EXIFGPSLatitudeRef;           // 1
    std::array<double, 3> EXIFGPSLatitude{};  // 2: degrees, minutes, seconds
    std::string EXIFGPSLongitudeRef;          // 3
    std::array<double, 3> EXIFGPSLongitude{}; // 4
    std::string EXIFGPSAltitudeRef;           // 5
    std::optional<double> EXIFGPSAltitude;    // 6
    std::array<double, 3> EXIFGPSTimeStamp{}; // 7: hours, minutes, seconds
    std::string EXIFGPSSatellites;            // 8
    std::string EXIFGPSStatus;                // 9
    std::string EXIFGPSMeasureMode;           // 10
    std::optional<double> EXIFGPSDOP;         // 11
    std::string EXIFGPSSpeedRef;              // 12
    std::optional<double> EXIFGPSSpeed;       // 13
    std::string EXIFGPSTrackRef;              // 14
    std::optional<double> EXIFGPSTrack;       // 15
    std::string EXIFGPSImgDirectionRef;       // 16
    std::optional<double> EXIFGPSImgDirection; // 17
    std::string EXIFGPSMapDatum;              // 18
    std::string EXIFGPSDestLatitudeRef;       // 19
    std::array<double, 3> EXIFGPSDestLatitude{};   // 20
    std::string EXIFGPSDestLongitudeRef;      // 21
    std::array<double, 3> EXIFGPSDestLongitude{};  // 22
    std::string EXIFGPSDestBearingRef;        // 23
    std::optional<double> EXIFGPSDestBearing; // 24
    std::string EXIFGPSDestDistanceRef;       // 25
    std::optional<double> EXIFGPSDestDistance; // 26
    std::string EXIFGPSDateStamp;             // 29
};

// The copyable fields of TIOParamsVals, in their documented order; the class adds its owner,
// the objects it creates on demand and the operations.
struct TIOParamsFields : TIOExifFields {
    // ---- Common image description
    int32_t BitsPerSample = 8;
    std::string FileName;
    int32_t SamplesPerPixel = 3;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t DpiX = 0;  // written through SetDpiX only
    int32_t DpiY = 0;  // written through SetDpiY only
    int32_t FileType = 0;
    int32_t ImageIndex = 0;  // the six image indexes are written through SetImageIndex only
    int32_t ImageCount = 0;
    bool GetThumbnail = false;

    // ---- TIFF
    uint8_t TIFFCompression = ioTIFF_UNCOMPRESSED;
    int32_t TIFFImageIndex = 0;
    uint8_t TIFFPhotometric = ioTIFF_RGB;
    int32_t TIFFPlanarConfig = 1;
    int32_t TIFFXPos = 0;
    int32_t TIFFYPos = 0;
    std::string TIFFDocumentName;
    std::string TIFFImageDescription;
    std::string TIFFPageName;
    int32_t TIFFPageNumber = -1;
    int32_t TIFFPageCount = -1;
    int32_t TIFFOrientation = 1;  // kept equal to EXIFOrientation
    TTiffLzwDecoder TIFFLZWDecompress = nullptr;
    TTiffLzwEncoder TIFFLZWCompress = nullptr;
    bool TIFFAdjustOrientation = false;
    int32_t TIFFJPEGQuality = 80;
    uint8_t TIFFJPEGColorSpace = ioJPEG_YCbCr;
    int32_t TIFFImageCount = 0;
    int32_t TIFFFillOrder = 1;
    int32_t DcxImageIndex = 0;

    // ---- GIF
    std::string GIFVersion = "GIF89a";
    int32_t GIFImageIndex = 0;
    int32_t GIFXPos = 0;
    int32_t GIFYPos = 0;
    int32_t GIFDelayTime = 0;
    bool GIFTransparent = false;
    TBGRPixel GIFTranspColor;
    bool GIFInterlaced = false;
    int32_t GIFWinWidth = 0;
    int32_t GIFWinHeight = 0;
    TBGRPixel GIFBackground;
    int32_t GIFRatio = 0;
    TStringList GIFComments;
    uint8_t GIFDisposalMethod = 2;
    TGifLzwDecoder GIFLZWDecompress = nullptr;
    TGifLzwEncoder GIFLZWCompress = nullptr;
    int32_t GIFImageCount = 0;

    // ---- JPEG, JPEG 2000, PCX and BMP
    uint8_t JPEGColorSpace = ioJPEG_YCbCr;
    int32_t JPEGQuality = 80;
    uint8_t JPEGDCTMethod = 0;  // 0 integer slow, 1 integer fast, 2 floating point
    bool JPEGOptimalHuffman = false;
    int32_t JPEGSmooth = 0;
    bool JPEGProgressive = false;
    uint8_t JPEGScale = 1;
    TIEMarkerList JPEGMarkerList;
    int32_t JPEGScaleUsed = 1;
    int32_t JPEGWarningCount = 0;  // cleared by the JPEG reader, not by SetDefaultParams
    int32_t JPEGWarningCode = 0;
    int32_t JPEGOriginalWidth = 0;
    int32_t JPEGOriginalHeight = 0;
    bool JPEGEnableAdjustOrientation = false;
    bool JPEGGetExifThumbnail = false;
    uint8_t J2000ColorSpace = 1;  // 0 grey, 1 RGB, 2 YCbCr
    double J2000Rate = 1.0;
    uint8_t J2000ScalableBy = 0;
    int32_t PcxVersion = 5;
    bool PcxCompression = true;
    uint8_t BmpHeaderVersion = 1;  // 1 Windows 40 bytes, 2 OS/2 12 bytes, 3 OS/2 64 bytes, 0 other
    uint8_t BmpCompression = 0;    // 0 none, 1 run-length
    bool BmpAlphaChannel = false;

    // ---- Icon, cursor, PNG and Targa
    int32_t IcoImageIndex = 0;
    TBGRPixel IcoBackground{255, 255, 255};
    int32_t CurImageIndex = 0;
    int32_t CurHotSpotX = 0;
    int32_t CurHotSpotY = 0;
    TBGRPixel CurBackground{255, 255, 255};
    bool PNGInterlaced = false;
    TBGRPixel PNGBackground;
    uint8_t PNGFilter = 0;
    int32_t PNGCompression = 5;
    TStringList PNGTextKeys;
    TStringList PNGTextValues;
    int32_t TGAXPos = 0;
    int32_t TGAYPos = 0;
    bool TGACompressed = true;
    std::string TGAImageID;
    std::string TGAAuthor;
    double TGADate = 0;  // days since 1899-12-30, local time
    std::string TGAJobName;
    TBGRPixel TGABackground;
    double TGAAspectRatio = 1.0;
    double TGAGamma = 2.2;
    bool TGAGrayLevel = false;

    // ---- Metadata objects
    TIEIPTCInfoList IPTCInfoList;
    TStringList PnmComments;
    // An Exif directory was read or is to be written: writers then write it even when its fields
    // hold no values (the image directory's Exif tags are written whenever they hold values).
    bool EXIFHasData = false;

    // ---- Video, PostScript, PDF, camera raw and the rest
    int32_t AVIFrameCount = 0;
    int32_t AVIFrameDelay = 0;
    int32_t PSPaperWidth = 595;
    int32_t PSPaperHeight = 842;
    uint8_t PSCompression = 1;
    std::string PSTitle = "No Title";
    int32_t PDFPaperWidth = 595;
    int32_t PDFPaperHeight = 842;
    uint8_t PDFCompression = 2;
    std::string PDFTitle;
    std::string PDFAuthor;
    std::string PDFSubject;
    std::string PDFKeywords;
    std::string PDFCreator;
    std::string PDFProducer;
    bool RAWHalfSize = false;
    double RAWGamma = 0.6;
    double RAWBrightness = 1.0;
    double RAWRedScale = 1.0;
    double RAWBlueScale = 1.0;
    bool RAWUseAutoWB = false;
    bool RAWUseCameraWB = false;
    bool RAWFourColorRGB = false;
    std::string RAWCamera;
    bool RAWGetExifThumbnail = false;
    bool RAWThumbnailAdjust = false;
    bool RawChannelsBGR = false;
    bool RawPlanar = false;
    int32_t RawRowAlign = 8;
    int32_t RawHeaderSize = 0;
    bool PSDLoadLayers = false;
    std::string XMPPacket;
    bool NativePixelFormat = false;
    std::vector<TBGRPixel> ColorMap;  // palette of the image last read
    int32_t ColorMapCount = 0;
    // Sizes (width, height) the icon writer produces; a (0, 0) pair ends the list.
    std::array<std::array<int32_t, 2>, 16> IcoSizes{{{64, 64}}};
    std::array<int32_t, 16> IcoBitCounts{8};
};

// The parameters of one image file: its description, one group of options per format and the
// metadata that travels with it. Readers fill it (after ResetForLoad), writers read their group.
struct TIOParamsVals : TIOParamsFields {
    // Creates the owned lists and sets the defaults. The owner may be null; with one, the
    // defaults take its picture's size and the library resolution.
    explicit TIOParamsVals(TIOParamsOwner* owner = nullptr);
    ~TIOParamsVals();
    TIOParamsVals(const TIOParamsVals&) = delete;
    TIOParamsVals& operator=(const TIOParamsVals&) = delete;

    TIOParamsOwner* Owner = nullptr;

    // Every field to its default; owner-less parameters keep size and resolution.
    void SetDefaultParams();
    // Clears what a load replaces (metadata, comments, texts and orientation of the file); save
    // options stay.
    void ResetForLoad();
    // Clears the Exif and GPS block and deletes the first APP1 Exif marker.
    void ResetEXIF();
    // Copies every field but Owner, NativePixelFormat, JPEGWarningCount and JPEGWarningCode.
    // Annotations and profiles follow the source (dropped when it has none); a source without
    // an Exif thumbnail leaves the own thumbnail as it is.
    void Assign(const TIOParamsVals& source);

    // Also store the value in EXIFXResolution (EXIFYResolution) and pass it to the owner's view.
    void SetDpiX(int32_t value);
    void SetDpiY(int32_t value);
    // SetDpiX/SetDpiY of the value truncated toward zero.
    void SetEXIFXResolution(double value);
    void SetEXIFYResolution(double value);
    // ImageIndex, TIFFImageIndex, DcxImageIndex, GIFImageIndex, IcoImageIndex, CurImageIndex.
    void SetImageIndex(int32_t value);
    // ImageCount, TIFFImageCount, GIFImageCount, AVIFrameCount.
    void SetImageCount(int32_t value);
    // GetThumbnail and JPEGGetExifThumbnail.
    void SetLoadThumbnail(bool value);
    // Each sets both TIFFOrientation and EXIFOrientation.
    void SetTIFFOrientation(int32_t value);
    void SetEXIFOrientation(int32_t value);
    void SetRAWGetExifThumbnail(bool value) { RAWGetExifThumbnail = value; }

    // Exif array elements; an index outside the array is ignored (getters answer 0).
    void SetEXIFISOSpeedRatings(int index, int32_t value);
    int32_t GetEXIFISOSpeedRatings(int index) const;
    void SetEXIFWhitePoint(int index, double value);
    double GetEXIFWhitePoint(int index) const;
    void SetEXIFPrimaryChromaticities(int index, double value);
    double GetEXIFPrimaryChromaticities(int index) const;
    void SetEXIFYCbCrCoefficients(int index, double value);
    double GetEXIFYCbCrCoefficients(int index) const;
    void SetEXIFReferenceBlackWhite(int index, double value);
    double GetEXIFReferenceBlackWhite(int index) const;

    // The input profile, created empty on first use.
    TIEICC& GetInputICC();
    // The output profile, created on first use with the system sRGB profile.
    TIEICC& GetOutputICC();
    // The annotations, created empty on first use.
    TIEImagingAnnot& GetImagingAnnot();
    // The Exif thumbnail, created empty on first use.
    TIEBitmap& GetEXIFThumbnail();

    // The objects created on demand; null while absent.
    TIEICC* InputICC() const { return inputICC_.get(); }
    TIEICC* OutputICC() const { return outputICC_.get(); }
    TIEImagingAnnot* ImagingAnnot() const { return imagingAnnot_.get(); }
    TIEBitmap* EXIFThumbnail() const { return exifThumbnail_.get(); }
    void FreeInputICC() { inputICC_.reset(); }
    void FreeImagingAnnot() { imagingAnnot_.reset(); }
    void FreeEXIFThumbnail();

private:
    void ResetExifFields();
    void DeleteFirstExifMarker();

    std::unique_ptr<TIEImagingAnnot> imagingAnnot_;
    std::unique_ptr<TIEBitmap> exifThumbnail_;
    std::unique_ptr<TIEICC> inputICC_;
    std::unique_ptr<TIEICC> outputICC_;
};

}  // namespace vantrel
