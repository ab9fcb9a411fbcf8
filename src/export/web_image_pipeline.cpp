/*
 * Carries one picture through the Save For Web steps. OpenImage loads it into the source bitmap
 * and a kept original, then the optimisation for the output type fills the optimised bitmap and
 * EstimatedSize. JPEG is encoded and its bytes kept for saving, WBMP is reduced to black and
 * white, and PNG, GIF and 8-bit BMP go through Optimize, which reduces colours by the palette type
 * or remaps to the user's palette, loads the colour map and measures the encoding through a cache
 * keyed on the whole setting and the picture id. The colour count lives in a list index and a
 * shown text that the setters keep in step.
 */
#include "export/web_image_pipeline.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <memory>
#include <system_error>

#include "conversion/codecs/encoded_file.h"
#include "conversion/codecs/gif_codec.h"
#include "conversion/codecs/jpeg_codec.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/wbmp_codec.h"
#include "conversion/common_helpers.h"
#include "conversion/load_image.h"
#include "conversion/message_format.h"
#include "conversion/message_table.h"
#include "conversion/output_palette.h"
#include "engine/fast_dib.h"
#include "engine/ops/resample.h"
#include "engine/quantize/reduce_bitmap_colors.h"
#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "platform/stream.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Pictures whose width and height add up to more than this open as JPEG.
constexpr int32_t kPhotoSizeSum = 1200;
// Typed counts longer than this are rejected, so "1000" never reaches the conversion and the
// largest accepted text is "999".
constexpr int32_t kColorCountDigits = 3;

// Copies the bitmap's colour table into palette entries in the same order, each flagged
// PC_NOCOLLAPSE; ReduceColors loads the colour map from it.
TLogicalPalette PaletteOfBitmap(const TBitmap& bitmap) {
    TLogicalPalette palette;
    for (const RGBQUAD& color : bitmap.Colors()) {
        palette.Entries.push_back(PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, PC_NOCOLLAPSE});
    }
    return palette;
}

// The palette kind of CreatePaletteByType for the palette types 0 to 4.
int32_t PaletteKindOf(int32_t paletteType) { return paletteType == kWebGrayScale ? kPaletteGrayScale : paletteType; }

// The item of the colour-count list whose bracket holds n; 9 outside 2..256.
int32_t ColorCountItemOf(int32_t n) {
    // lower_bound picks the first item not below n: 20 gives 24 at index 4, 3 gives 4 at index 1,
    // 256 gives index 8.
    if (n < 2 || n > 256) return kColorCountFollowsMap;
    const auto* item = std::lower_bound(std::begin(kColorCountItems), std::end(kColorCountItems), n);
    return static_cast<int32_t>(item - std::begin(kColorCountItems));
}

// The empty string is rejected as well as any non-digit character.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keys are raw byte strings, compared byte by byte by the size cache's map.
void AppendBytes(std::string& key, const void* data, size_t size) { key.append(static_cast<const char*>(data), size); }

template <typename Value>
void AppendValue(std::string& key, const Value& value) {
    AppendBytes(key, &value, sizeof value);
}

// The first id handed out is 1, so a pipeline that has opened a picture never keeps the initial 0.
uint64_t NextPictureId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

// 1078 is a 14-byte file header, a 40-byte info header and 256 four-byte table entries; width 101,
// height 10 gives 104 * 10 + 1078 = 2118.
int64_t EstimateBmp8Size(int32_t width, int32_t height) {
    return ((int64_t{width} + 3) & ~int64_t{3}) * height + 1078;
}

// The index is held to 0..4 and the integer quotient is rounded up by one, so 50280 bytes at index
// 2 gives 50280 / 5028 + 1 = 11, and zero bytes still give 1.
int64_t DownloadSeconds(int64_t bytes, int32_t speedIndex) {
    const int32_t last = static_cast<int32_t>(std::size(kDownloadRates)) - 1;
    return bytes / kDownloadRates[std::clamp(speedIndex, 0, last)] + 1;
}

TWebImagePipeline::TWebImagePipeline(const TIParams& params) : webParams_(params) {}

// Reads into a copy of the parameters and a local bitmap, so a failed read leaves every field as
// it was. GIF and PNG use their own readers, which fill the transparency, palette and colour count
// fields the branch below uses.
bool TWebImagePipeline::OpenImage(const std::string& fileName) {
    const std::string ext = LowerCase(ExtractFileExt(fileName));
    const bool gif = ext == ".gif";
    const bool png = ext == ".png";
    TIParams params = webParams_;
    TBitmap loaded;
    const bool read = gif ? ReadGifFromFile(fileName, loaded, params)
                    : png ? ReadPngFromFile(fileName, loaded, params)
                          : LoadImageFile(fileName, loaded, &params);
    if (!read || loaded.Empty()) return false;

    webParams_ = std::move(params);
    sourceBitmap_.Assign(loaded);
    // The previous picture's colour map is dropped, so its entries, edits and user's-palette mark
    // do not carry over.
    colorMap_ = TQXColorMap();
    sourceTransparent_ = false;
    if (gif || png) {
        // A PNG is worked on in 24 bits; a GIF keeps the format the reader gave it.
        if (png) sourceBitmap_.SetPixelFormat(pf24bit);
        sourceTransparent_ = gif ? webParams_.GifTransparent : webParams_.PngTransparent;
        sourceTransparentColor_ = gif ? webParams_.GifTransparentColor : webParams_.PngTransparentColor;
        sourceBitmap_.SetTransparentColor(RGBToColor(sourceTransparentColor_));
        sourceBitmap_.SetTransparent(sourceTransparent_);
        // Both GIF and PNG start with the Custom palette type, so their own palette is the one
        // reduced to.
        paletteType_ = kWebCustom;
        Controls.Interlaced = gif ? webParams_.GifInterlaced : webParams_.PngInterlaced;
        // The PNG reader does not count colours; a palette PNG has as many as its palette.
        const int32_t colors = gif ? webParams_.GifColorCount
                                   : (webParams_.PaletteCount > 0 ? webParams_.PaletteCount : webParams_.PngColorCount);
        SetColorCount(colors);
        // The original palette is held to the count shown: 40 palette entries with a count of 32
        // keep the first 32.
        if (webParams_.PaletteCount > 0) colorMap_.SetOriginalPalette(webParams_.Palette, std::min(colors, webParams_.PaletteCount));
    } else if (sourceBitmap_.Width() + sourceBitmap_.Height() > kPhotoSizeSum) {
        outputType_ = kWebJpeg;
    }
    std::error_code error;
    // The error-code overload keeps a failed size query from throwing.
    EstimatedSize = static_cast<int64_t>(fs::file_size(fileName, error));
    sourceFileName_ = fileName;
    // Kept untouched so that every resize resamples from the picture as loaded.
    originalBitmap_.Assign(sourceBitmap_);
    // A fresh id makes cached sizes of earlier pictures unreachable, since the id is part of every
    // key.
    pictureId_ = NextPictureId();
    jpegEncoding_.clear();
    OptimizeOutputType();
    return true;
}

void TWebImagePipeline::SetOutputType(int32_t type) {
    if (type == outputType_ || type < kWebPng || type > kWebWbmp) return;
    outputType_ = type;
    OptimizeOutputType();
}

// Nothing runs without a source. For the colour-map types a user's palette in force is left alone,
// so the previous optimised bitmap and size remain.
void TWebImagePipeline::OptimizeOutputType() {
    if (sourceBitmap_.Empty()) return;
    if (outputType_ == kWebJpeg) {
        OptimizeJpeg();
    } else if (outputType_ == kWebWbmp) {
        OptimizeWbmp();
    } else if (!colorMap_.UserPalette) {
        Optimize(nullptr);
    }
}

void TWebImagePipeline::SetPaletteType(int32_t type) {
    // Ignored until a first reduction has filled the colour map, for the type already selected and
    // outside 0..6.
    if (colorMap_.EntryCount() == 0 || type == paletteType_ || type < kWebAdaptive || type > kWebCustom) return;
    paletteType_ = type;
    if (type == kWebBlackWhite) {
        SetColorCount(kColorCountItems[0]);
    } else if (type == kWebCustom) {
        // A transparent source keeps the original palette loaded when it was opened instead of the
        // current entries.
        if (!sourceTransparent_) colorMap_.SaveOriginal();
    } else if (sourceTransparent_ && colorMap_.OriginalCount() > 0) {
        // A count of 128 with a 16-colour original becomes 16.
        SetColorCount(std::min(GetColorCount(), colorMap_.OriginalCount()));
    }
    colorMap_.ClearTransparent();
    colorMap_.ClearEdits();
    Optimize(nullptr);
    // Cleared after the reduction, so the new entries count as the palette type's and not the
    // user's.
    colorMap_.UserPalette = false;
}

int32_t TWebImagePipeline::GetColorCount() {
    // Index 9 follows the map; index -1, set for a typed count not on the list, falls through to
    // the text.
    if (colorCountIndex_ > 8) return colorMap_.EntryCount();
    int32_t count = 256;
    const std::from_chars_result parsed = std::from_chars(colorCountText_.data(), colorCountText_.data() + colorCountText_.size(), count);
    // On a failed parse from_chars leaves count at 256; "300" becomes 256 and "1" or "0" become 2,
    // and the text is rewritten to the value used.
    if (parsed.ec != std::errc() || count > 256) count = 256;
    count = std::max(count, 2);
    colorCountText_ = std::to_string(count);
    return count;
}

void TWebImagePipeline::SetColorCount(int32_t n) {
    colorCountIndex_ = ColorCountItemOf(n);
    colorCountText_ = std::to_string(n);
}

void TWebImagePipeline::PickColorCount(int32_t index) {
    // Ignored before the colour map has entries, for the index already selected and outside 0..8.
    if (colorMap_.EntryCount() == 0 || index == colorCountIndex_ || index < 0 || index > 8) return;
    // Read before the index changes, so it is the count in effect before the pick.
    const int32_t shown = GetColorCount();
    const int32_t picked = kColorCountItems[index];
    colorCountIndex_ = index;
    colorCountText_ = std::to_string(picked);
    // More colours than the source's own palette cannot change the result.
    const int32_t original = colorMap_.OriginalCount();
    // With a 16-colour original, going from 32 to 64 returns here; the list and text still show
    // 64.
    if ((sourceTransparent_ || paletteType_ == kWebCustom) && shown >= original && picked > original) return;
    ReoptimizeForColorCount();
}

bool TWebImagePipeline::EnterColorCount(std::string_view text) {
    if (!AllDigits(text) || text.size() > kColorCountDigits) return false;
    colorCountText_ = std::string(text);
    const auto* item = std::find(std::begin(kColorCountItems), std::end(kColorCountItems), std::stoi(colorCountText_));
    // "24" selects index 4; "20" matches no item and gives -1, so GetColorCount reads the text.
    colorCountIndex_ = item == std::end(kColorCountItems) ? -1 : static_cast<int32_t>(item - std::begin(kColorCountItems));
    ReoptimizeForColorCount();
    return true;
}

void TWebImagePipeline::ReoptimizeForColorCount() {
    colorMap_.ClearTransparent();
    colorMap_.ClearEdits();
    // Black & White cannot show more than 2 colours, so a larger count moves the type to Gray
    // Scale.
    if (GetColorCount() > 2 && paletteType_ == kWebBlackWhite) paletteType_ = kWebGrayScale;
    if (IsColorMapType() && !sourceBitmap_.Empty()) Optimize(nullptr);
}

void TWebImagePipeline::SetInterlaced(bool interlaced) {
    // The control is always stored; the parameters and the result change only once a colour map
    // exists.
    Controls.Interlaced = interlaced;
    if (colorMap_.EntryCount() == 0) return;
    webParams_.GifInterlaced = webParams_.PngInterlaced = interlaced;
    Optimize(nullptr);
}

void TWebImagePipeline::SetDither(int32_t dither) {
    Controls.Dither = std::clamp(dither, 0, 100);
    if (colorMap_.EntryCount() == 0) return;
    // With the user's palette in force the picture is remapped to its current entries, keeping
    // them; otherwise the palette type reduces it again.
    const std::optional<TLogicalPalette> userPalette =
        colorMap_.UserPalette ? colorMap_.CreateHPalette() : std::optional<TLogicalPalette>();
    Optimize(userPalette ? &*userPalette : nullptr);
}

void TWebImagePipeline::Optimize(const TLogicalPalette* palette) {
    if (palette != nullptr) {
        RemapToPalette(*palette);
    } else {
        ReduceColors();
    }
    // GIF and PNG get the same transparency flag, taken from the colour map after the reduction.
    webParams_.GifTransparent = webParams_.PngTransparent = colorMap_.TransparentCount() > 0;
    webParams_.GifTransparentColor = ColorToRGB(colorMap_.GetTransparentColor());
    EstimatedSize = MeasureColorMapOutput();
}

void TWebImagePipeline::StoreReductionParams(int32_t count) {
    // GIF and PNG fields get the same values, so switching between the two needs no new reduction
    // parameters.
    webParams_.GifDither = webParams_.PngDither = std::clamp(Controls.Dither, 0, 100);
    webParams_.GifColorCount = webParams_.PngColorCount = count;
    webParams_.GifInterlaced = webParams_.PngInterlaced = Controls.Interlaced;
}

std::optional<TLogicalPalette> TWebImagePipeline::ReductionPalette(const std::vector<TBgrTriple>& optimal, int32_t count) const {
    if (paletteType_ == kWebBlackWhite) return std::nullopt;
    if (paletteType_ == kWebCustom) {
        // A source without a palette of its own has nothing to pick from: its optimal colours serve.
        std::optional<TLogicalPalette> picked = colorMap_.CreateReducedPalette(optimal, count);
        if (picked) return picked;
        return CreateAdaptivePalette(optimal, count);
    }
    std::optional<TLogicalPalette> palette = CreatePaletteByType(PaletteKindOf(paletteType_), count, optimal);
    // The system palette comes whole, but the colour map and the file keep only its first count
    // colours: the picture is reduced to those, so that the file shows what the preview shows.
    if (palette && std::ssize(palette->Entries) > count) palette->Entries.resize(static_cast<size_t>(count));
    return palette;
}

void TWebImagePipeline::ReduceColors() {
    int32_t count = GetColorCount();
    StoreReductionParams(count);
    // The shown count is stored first; the count reduced to may then shrink: 128 with a 16-colour
    // original is 16, and Black & White is at most 2.
    if ((sourceTransparent_ || paletteType_ == kWebCustom) && colorMap_.OriginalCount() > 0) {
        count = std::min(count, colorMap_.OriginalCount());
    }
    if (paletteType_ == kWebBlackWhite) count = std::min(count, 2);
    std::vector<TBgrTriple> optimal;
    BuildOptimalPalette(sourceBitmap_, count, optimal);

    const std::optional<TLogicalPalette> palette = ReductionPalette(optimal, count);
    const std::unique_ptr<TBitmap> reduced =
        palette ? ReduceBitmapColors(sourceBitmap_, kReduceGivenPalette, Controls.Dither, 0, &*palette)
                : ReduceBitmapColors(sourceBitmap_, kReduceBlackWhite, Controls.Dither, 0, nullptr);
    if (paletteType_ == kWebCustom) {
        // For Custom the colour map is loaded from the palette itself, keeping the user's edits,
        // before the result is taken.
        colorMap_.LoadFromHPaletteKeepEdits(*palette, count);
        colorMap_.ApplyToBitmap(*reduced, sourceTransparent_, sourceTransparentColor_);
    }
    TakeResult(*reduced);
    // Edits are applied after the reduced picture becomes the optimised bitmap, since they work on
    // that bitmap.
    if (colorMap_.EditCount() > 0) colorMap_.ApplyEdits();
    if (paletteType_ != kWebCustom) {
        // Other types load the colour map from the reduced bitmap's own colour table.
        colorMap_.LoadFromHPalette(PaletteOfBitmap(optimizedBitmap_), count);
        colorMap_.ApplyToBitmap(optimizedBitmap_, sourceTransparent_, sourceTransparentColor_);
    }
    // A count following the map sorts the entries and removes duplicates.
    if (colorCountIndex_ == kColorCountFollowsMap) colorMap_.SortUnique();
}

void TWebImagePipeline::RemapToPalette(const TLogicalPalette& palette) {
    StoreReductionParams(GetColorCount());
    const std::unique_ptr<TBitmap> reduced = ReduceBitmapColors(sourceBitmap_, kReduceGivenPalette, Controls.Dither, 0, &palette);
    // The colour map keeps its current entry count and edits while taking the palette's colours.
    colorMap_.LoadFromHPaletteKeepEdits(palette, colorMap_.EntryCount());
    colorMap_.ApplyToBitmap(*reduced, sourceTransparent_, sourceTransparentColor_);
    TakeResult(*reduced);
}

void TWebImagePipeline::TakeResult(const TBitmap& reduced) {
    optimizedBitmap_.Assign(reduced);
    // The flag and colour are copied apart from the pixels; the colour is set only when the
    // reduction is transparent.
    optimizedBitmap_.SetTransparent(reduced.Transparent());
    if (reduced.Transparent()) optimizedBitmap_.SetTransparentColor(reduced.TransparentColor());
}

TPngColorMap TWebImagePipeline::PngEntries() const {
    // Entries past the first GifColorCount stay zero.
    TPngColorMap entries{};
    const std::vector<TBgrTriple> used = colorMap_.CopyEntries(webParams_.GifColorCount);
    std::copy(used.begin(), used.end(), entries.begin());
    return entries;
}

std::string TWebImagePipeline::SizeCacheKey() const {
    std::string key;
    // The key covers the output and palette type, count, dither, interlacing, user's-palette mark,
    // size and picture id, then every entry, alpha and edit, so any change to these is measured
    // anew.
    for (int32_t value : {outputType_, paletteType_, colorCountIndex_, webParams_.GifColorCount, webParams_.GifDither,
                          int32_t{webParams_.GifInterlaced}, int32_t{colorMap_.UserPalette}, optimizedBitmap_.Width(),
                          optimizedBitmap_.Height()}) {
        AppendValue(key, value);
    }
    AppendValue(key, pictureId_);
    for (const TBgrTriple& entry : colorMap_.Entries()) AppendValue(key, entry);
    AppendBytes(key, colorMap_.GetAlphas().data(), colorMap_.GetAlphas().size());
    for (const TColorEdit& edit : colorMap_.Edits()) {
        AppendValue(key, edit.OriginalColor);
        AppendValue(key, edit.NewColor);
    }
    return key;
}

int64_t TWebImagePipeline::MeasureColorMapOutput() {
    // The 8-bit BMP size is computed and never cached.
    if (outputType_ == kWebBmp8) return EstimateBmp8Size(optimizedBitmap_.Width(), optimizedBitmap_.Height());
    const std::string key = SizeCacheKey();
    if (const auto cached = sizeCache_.find(key); cached != sizeCache_.end()) return cached->second;
    int64_t size = 0;
    if (outputType_ == kWebPng) {
        // PNG is measured with the colour map's entries and alphas; any other type reaching here
        // is measured as GIF.
        size = GetPngEncodedSize(optimizedBitmap_, webParams_, PngEntries(), colorMap_.GetAlphas());
    } else {
        size = GetGifEncodedSize(optimizedBitmap_, webParams_);
    }
    sizeCache_.emplace(key, size);
    return size;
}

void TWebImagePipeline::OptimizeJpeg() {
    // The controls are held to their ranges before they reach the encoder.
    webParams_.JpegQuality = std::clamp(Controls.JpegQuality, 1, 100);
    webParams_.JpegSmoothing = std::clamp(Controls.JpegSmoothing, 0, 100);
    webParams_.JpegProgressive = Controls.JpegProgressive;
    webParams_.JpegOptimalHuffman = Controls.JpegOptimalHuffman;
    // The writer clears the markers it wrote: every encoding starts from the same parameters.
    TIParams params = webParams_;
    TMemoryStream stream;
    // Cleared first, so a failed encoding leaves no bytes and a size of 0, and saving JPEG then
    // returns false.
    jpegEncoding_.clear();
    EstimatedSize = 0;
    if (!WriteJpegStream(stream, sourceBitmap_, params)) return;
    // These exact bytes are what SaveAs writes, so the saved file matches the measured size.
    jpegEncoding_ = stream.Data();
    EstimatedSize = stream.Size();
    stream.SetPosition(0);
    // The decoded JPEG becomes the preview, showing the compression's loss.
    ReadJpegStreamPlain(stream, optimizedBitmap_, false);
}

void TWebImagePipeline::OptimizeWbmp() {
    const std::unique_ptr<TBitmap> reduced =
        ReduceBitmapColors(sourceBitmap_, kReduceBlackWhite, std::clamp(Controls.WbmpDither, 0, 100), 0, nullptr);
    optimizedBitmap_.Assign(*reduced);
    TMemoryStream stream;
    // The encoding only measures the size and is discarded; a failed write gives 0.
    EstimatedSize = WriteWbmpStream(stream, optimizedBitmap_) ? stream.Size() : 0;
}

void TWebImagePipeline::ResizeSource(int32_t width, int32_t height, int32_t filter) {
    // Nothing changes without a loaded original or for a width or height below 1.
    if (originalBitmap_.Empty() || width < 1 || height < 1) return;
    TBitmap resized;
    // Filter 0 resizes through a 24-bit DIB; other filters resample a copy of the original, so the
    // original itself stays unchanged.
    if (filter == kFilterNone) {
        TQxDIB original;
        BitmapToQxDIB(originalBitmap_, original);
        TQxDIB target;
        target.SetSize(width, height, 24);
        FastResize(original, target);
        QxDIBToBitmap(target, resized);
    } else {
        TBitmap original;
        original.Assign(originalBitmap_);
        resized.SetPixelFormat(pf24bit);
        resized.SetSize(width, height);
        ResampleGraphic(original, resized, filter);
    }
    sourceBitmap_.Assign(resized);
    // The source's transparency is set again on the resized picture.
    sourceBitmap_.SetTransparentColor(RGBToColor(sourceTransparentColor_));
    sourceBitmap_.SetTransparent(sourceTransparent_);
    jpegEncoding_.clear();
    // A user's palette is kept: the new picture is remapped to it rather than left at the old size.
    const std::optional<TLogicalPalette> userPalette =
        colorMap_.UserPalette && IsColorMapType() ? colorMap_.CreateHPalette() : std::optional<TLogicalPalette>();
    if (userPalette) {
        Optimize(&*userPalette);
    } else {
        OptimizeOutputType();
    }
}

void TWebImagePipeline::SwitchToCustom() {
    // Saving again would overwrite the original palette with edited entries, so an existing Custom
    // type is left alone.
    if (paletteType_ == kWebCustom) return;
    paletteType_ = kWebCustom;
    colorMap_.SaveOriginal();
}

std::string TWebImagePipeline::DownloadTimeText() const {
    return FormatText(LanguageMessages.MsgSeconds + " @ ", {std::to_string(DownloadSeconds())});
}

bool TWebImagePipeline::WriteOutput(const std::string& fileName) {
    // Any type outside 0..4 writes nothing and returns false.
    switch (outputType_) {
        case kWebPng: return WritePngToFile(fileName, optimizedBitmap_, webParams_, PngEntries(), colorMap_.GetAlphas());
        case kWebJpeg:
            if (jpegEncoding_.empty()) return false;
            // Written from the bytes kept by OptimizeJpeg, not encoded again.
            WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(jpegEncoding_.data()), jpegEncoding_.size()));
            return true;
        case kWebGif: return WriteGifToFile(fileName, optimizedBitmap_, webParams_);
        case kWebBmp8: return WriteBmp8File(fileName);
        case kWebWbmp: return WriteWbmpToFile(optimizedBitmap_, fileName);
        default: return false;
    }
}

// The edit pass leaves a 24-bit picture: it is put back on the colour map's palette, whose
// colours it holds exactly, so that the file stays an 8-bit BMP.
bool TWebImagePipeline::WriteBmp8File(const std::string& fileName) {
    if (optimizedBitmap_.Empty()) return false;
    TBitmap picture;
    picture.Assign(optimizedBitmap_);
    const std::optional<TLogicalPalette> palette = colorMap_.CreateHPalette();
    // Only a picture that is not 8-bit, with a colour map that yields a palette, is mapped back,
    // without dithering.
    if (picture.PixelFormat() != pf8bit && palette) {
        const std::unique_ptr<TBitmap> indexed = ReduceBitmapColors(picture, kReduceGivenPalette, 0, 0, &*palette);
        picture.Assign(*indexed);
    }
    return WriteEncodedFile(fileName, [&](TStream& stream) {
        picture.SaveToStream(stream);
        return true;
    });
}

bool TWebImagePipeline::SaveAs(const std::string& fileName) {
    // Without a loaded picture nothing is written.
    if (sourceBitmap_.Empty()) return false;
    // Asked before writing: a writer that replaces a link to the source by a new file would
    // otherwise make the two look different.
    std::error_code error;
    bool writesSource = false;
    if (fs::exists(fileName, error)) {
        // Equivalence catches links and other paths to the same file; a failed check counts as the
        // source, so it is not deleted.
        writesSource = fs::equivalent(fileName, sourceFileName_, error) || error;  // in doubt, the source stays
    }
    if (!WriteOutput(fileName)) return false;
    // The delete runs only after a successful write; its error is ignored.
    if (Controls.DeleteOriginal && !writesSource && !sourceFileName_.empty()) fs::remove(sourceFileName_, error);
    EstimatedSize = static_cast<int64_t>(fs::file_size(fileName, error));
    // Later saves treat the written file as the source, so a delete would remove it rather than
    // the first picture.
    sourceFileName_ = fileName;
    return true;
}

}  // namespace vantrel
