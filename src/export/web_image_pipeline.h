#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coding/bgr_triple.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/iparams.h"
#include "engine/quantize/logical_palette.h"
#include "export/color_map.h"
#include "platform/graphics/bitmap.h"

namespace vantrel {

// Save For Web's output types (the "savetype" list).
enum TWebOutputType : int32_t { kWebPng = 0, kWebJpeg = 1, kWebGif = 2, kWebBmp8 = 3, kWebWbmp = 4 };

// Palette types of the colour-map outputs (the "credu" list).
enum TWebPaletteType : int32_t {
    kWebAdaptive = 0,
    kWebWeb216 = 1,
    kWebWindows = 2,
    kWebMacOS = 3,
    kWebGrayScale = 4,
    kWebBlackWhite = 5,
    kWebCustom = 6,
};

// The colour-count list ("ColorBox"): items 0 to 8; index 9 means no item, the count follows
// the colour map.
constexpr int32_t kColorCountItems[] = {2, 4, 8, 16, 24, 32, 64, 128, 256};
constexpr int32_t kColorCountFollowsMap = 9;

// Bytes per second of the download speeds 14.4, 28.8, 56.6, 128 and 256 Kbps.
constexpr int32_t kDownloadRates[] = {1257, 2514, 5028, 10056, 20112};

// The estimated file size of an 8-bit BMP: rows padded to 4 bytes, headers and a full table.
int64_t EstimateBmp8Size(int32_t width, int32_t height);
// Whole seconds to download bytes at the speed of the list index (held to the list).
int64_t DownloadSeconds(int64_t bytes, int32_t speedIndex);

// What Save For Web does between opening a picture and saving the web image, without its
// window: it turns a picture into PNG, GIF, 8-bit BMP (through the colour map's palette), JPEG
// or WBMP, measures each result's encoded size, and saves the result. The window binds its
// controls to the settings and calls the operations; each optimisation replaces OptimizedBitmap
// and EstimatedSize.
class TWebImagePipeline {
public:
    // The settings of the controls that need no logic of their own.
    struct TControls {
        bool Interlaced = false;       // "interd"
        int32_t Dither = 0;            // "DitherBox", 0..100
        int32_t JpegQuality = 85;      // "jpgpz", 1..100
        int32_t JpegSmoothing = 0;     // "jpgsmooth", 0..100
        bool JpegProgressive = false;  // "jpgprobox"
        bool JpegOptimalHuffman = false;  // "jpghuffman"
        int32_t WbmpDither = 0;        // "wbmp_ditherbox", 0..100
        int32_t SpeedIndex = 2;        // "speedbox", 56.6 Kbps
        bool DeleteOriginal = false;   // "anddel"
    };

    // params: the window's parameter object, loaded from the settings file by the caller.
    explicit TWebImagePipeline(const TIParams& params);

    // Loads the picture (GIF and PNG keep their palette and transparency; a GIF opens with the
    // "Custom" palette type) and optimises it for the output type; a picture whose width and
    // height add up to more than 1200 turns the type to JPEG. EstimatedSize is the file's size.
    // False, with nothing changed, when the picture does not load.
    bool OpenImage(const std::string& fileName);

    int32_t OutputType() const { return outputType_; }
    // Selects the output type and optimises for it (the colour-map types unless the colour map
    // holds the user's palette); nothing happens for the type already selected.
    void SetOutputType(int32_t type);

    int32_t PaletteType() const { return paletteType_; }
    // Selects a palette type and optimises: "Black & White" shows 2 colours, "Custom" saves
    // the colour map's entries as its original palette (a transparent source keeps its own),
    // other types of a transparent source are held to the original palette's size.
    // Transparent colours, colour edits and the user's-palette mark are cleared.
    void SetPaletteType(int32_t type);

    int32_t ColorCountIndex() const { return colorCountIndex_; }
    const std::string& ColorCountText() const { return colorCountText_; }
    // The colour count: the colour map's entry count for index 9, else the text held to 2..256.
    int32_t GetColorCount();
    // Selects the item whose bracket holds n (9 outside 2..256) and shows n.
    void SetColorCount(int32_t n);
    // A pick from the list: optimises with the item's count, unless nothing could change.
    void PickColorCount(int32_t index);
    // A count typed and confirmed: optimises with it. False, with nothing changed, for text that
    // is not all digits.
    bool EnterColorCount(std::string_view text);

    // "Interlaced" set or cleared: with a colour map, the picture is optimised again.
    void SetInterlaced(bool interlaced);
    // A new dither strength: with a colour map, the picture is optimised again, to the user's
    // palette when that is in force.
    void SetDither(int32_t dither);

    // The colour-map types: with a palette the picture is remapped to it, else its colours are
    // reduced; then the transparency goes into the parameters and the size is estimated.
    void Optimize(const TLogicalPalette* palette);
    // Reduces the source's colours by the palette type into OptimizedBitmap and the colour map.
    void ReduceColors();
    // Reduces the source to the user's palette, keeping the colour map's edits.
    void RemapToPalette(const TLogicalPalette& palette);
    // Encodes the source as JPEG with the JPEG settings; the encoding is kept for saving and
    // its decoding becomes OptimizedBitmap.
    void OptimizeJpeg();
    // Reduces the source to black and white with the WBMP dither.
    void OptimizeWbmp();

    // The source becomes the loaded picture resampled to width x height (filter 0: nearest
    // neighbour in 16.16 fixed point; 1..8 the resampling filters), then is optimised again
    // (to the user's palette when that is in force). Every resize starts from the loaded
    // picture. Sizes below 1 change nothing.
    void ResizeSource(int32_t width, int32_t height, int32_t filter);
    // The palette tools' "switch to Custom": the palette type becomes "Custom", saving the
    // colour map's entries as its original palette; nothing when it is "Custom" already.
    void SwitchToCustom();
    // The colour count follows the colour map's entries (no item of the list selected).
    void FollowColorMap() { colorCountIndex_ = kColorCountFollowsMap; }

    int64_t DownloadSeconds() const { return vantrel::DownloadSeconds(EstimatedSize, Controls.SpeedIndex); }
    // "<seconds> Sec. @ " in the current language.
    std::string DownloadTimeText() const;

    // Writes the result in the output type (the JPEG measured, byte for byte). After a
    // successful write, with DeleteOriginal, the source file is deleted unless it is the file
    // written; the saved file becomes the source file. False when the picture cannot be
    // encoded; a file that cannot be written raises. Either way nothing is deleted.
    bool SaveAs(const std::string& fileName);

    TControls Controls;

    const std::string& SourceFileName() const { return sourceFileName_; }
    const TBitmap& OriginalBitmap() const { return originalBitmap_; }
    const TBitmap& SourceBitmap() const { return sourceBitmap_; }
    TBitmap& OptimizedBitmap() { return optimizedBitmap_; }
    TQXColorMap& ColorMap() { return colorMap_; }
    const TIParams& WebParams() const { return webParams_; }
    bool SourceTransparent() const { return sourceTransparent_; }
    int64_t EstimatedSize = 0;

private:
    bool IsColorMapType() const { return outputType_ == kWebPng || outputType_ == kWebGif || outputType_ == kWebBmp8; }
    void OptimizeOutputType();
    void StoreReductionParams(int32_t count);
    // The palette the reduction of the palette type uses; none for black and white.
    std::optional<TLogicalPalette> ReductionPalette(const std::vector<TBgrTriple>& optimal, int32_t count) const;
    // Clears transparency and edits, then optimises with the colour count now shown.
    void ReoptimizeForColorCount();
    int64_t MeasureColorMapOutput();
    // OptimizedBitmap becomes the reduction's result, with its transparent colour.
    void TakeResult(const TBitmap& reduced);
    // The colour-map entries the PNG output uses: the first GifColorCount.
    TPngColorMap PngEntries() const;
    std::string SizeCacheKey() const;
    bool WriteOutput(const std::string& fileName);
    bool WriteBmp8File(const std::string& fileName);

    TIParams webParams_;
    std::string sourceFileName_;
    TBitmap originalBitmap_;
    TBitmap sourceBitmap_;
    TBitmap optimizedBitmap_;
    TQXColorMap colorMap_;
    bool sourceTransparent_ = false;
    TBgrTriple sourceTransparentColor_;
    int32_t outputType_ = kWebPng;
    int32_t paletteType_ = kWebAdaptive;
    int32_t colorCountIndex_ = 7;
    std::string colorCountText_ = "128";
    std::vector<uint8_t> jpegEncoding_;  // the JPEG last measured
    uint64_t pictureId_ = 0;              // changes with every picture opened
    // Encoded sizes by the whole setting and the picture they were measured for.
    std::map<std::string, int64_t> sizeCache_;
};

}  // namespace vantrel
