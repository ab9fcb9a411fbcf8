// The per-format load and save entry points of TZozozUdIO and the skeletons they share.
#include <algorithm>
#include <optional>

#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/ie_codec_table.h"
#include "imaging/io/ie_entry_point_traits.h"
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/ie_finish_work.h"
#include "imaging/io/ie_jpeg_save_markers.h"
#include "imaging/io/ie_load_target.h"
#include "imaging/io/ie_stream_header.h"
#include "imaging/io/ie_take_mask.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/atomic_file.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

using enum TIEHeaderRule;
using enum TIESaveFormats;

// Where the stream is left after a load whose data has a header: after the data, at most at
// the stream's end.
int64_t DataEnd(TStream& stream, int64_t dataStart, int64_t length) {
    // A negative length counts as zero. Example: dataStart 20, length 100, stream size 90 gives
    // min(120, 90) = 90.
    return std::min(dataStart + std::max<int64_t>(length, 0), stream.Size());
}

// Reads the header a format's stream may carry and leaves the stream at the data. False when
// a required header is missing; end receives where the stream is put after the load.
bool ReadLoadHeader(TStream& stream, TIEHeaderRule rule, const char* tag, std::optional<int64_t>& end) {
    // Kept so that a Probed stream without a matching header can be rewound and loaded from its
    // start.
    const int64_t start = stream.Position();
    const std::optional<TIEStreamHeader> header = IEReadStreamHeader(stream);
    switch (rule) {
        // The header is optional here: a missing or foreign tag rewinds the stream, and the rule
        // always succeeds.
        case Probed:
            if (header && header->Tag == tag) end = DataEnd(stream, start + kIEStreamHeaderSize, header->Length);
            else stream.SetPosition(start);
            return true;
        case Required:
            if (!header || header->Tag != tag) return false;
            end = DataEnd(stream, start + kIEStreamHeaderSize, header->Length);
            return true;
        case PCX:
            // Any tag starting with "PCX" is accepted; only the exact tag carries a usable length.
            if (!header || !header->Tag.starts_with("PCX")) return false;
            if (header->Tag == tag) {
                end = DataEnd(stream, start + kIEStreamHeaderSize, header->Length);
            } else {
                // The legacy header is four bytes long and gives no length.
                stream.SetPosition(start + 4);
                end = stream.Size();
            }
            return true;
        case None:
            // LoadFormat never reaches this case, because HeaderOnLoad is false for None.
            break;
    }
    return true;
}

bool HeaderOnLoad(TIEHeaderRule rule, bool streamHeaders) {
    // Probed headers are always checked; Required and PCX headers are checked only when
    // StreamHeaders is on; None is never checked.
    return rule == Probed || (rule != None && streamHeaders);
}

// RGB48 counts as kept only for file saves; SaveFormatPicture passes toFile as !useHeader.
bool KeepsFormat(TIESaveFormats formats, TIEPixelFormat format, bool toFile) {
    switch (formats) {
        case RGB24OrBilevel: return format == ie24RGB || format == ie1g;
        case RGB24OrBilevelOrFileRGB48: return format == ie24RGB || format == ie1g || (toFile && format == ieRGB48);
        case Any: break;
    }
    return true;
}

// The picture the writer gets: the component's own, or an ie24RGB copy when the format
// cannot take the picture's pixel format.
TIEBitmap& PictureForWriter(TIEBitmap& picture, TIESaveFormats formats, bool toFile, std::unique_ptr<TIEBitmap>& copy) {
    if (KeepsFormat(formats, picture.GetPixelFormat(), toFile)) return picture;
    copy = std::make_unique<TIEBitmap>();
    copy->Assign(picture);
    copy->SetPixelFormat(ie24RGB);
    return *copy;
}

// The row of a file type that has one; the entry points pass only such types.
const TIEBuiltInFormat& BuiltIn(TIOFileType fileType) { return *IEFindBuiltInFormat(fileType); }

}  // namespace

int32_t TZozozUdIO::LoadFormat(TStream& stream, TIOFileType fileType, bool useHeader) {
    const TIEEntryPointTraits& traits = BuiltIn(fileType).EntryPoints;
    std::vector<TIEPSDLayer> layers;
    TIECodecExtras extras;
    // Layers are collected only when the format's traits allow view layers, a view exists and
    // params_->PSDLoadLayers is set; otherwise extras.Layers stays null.
    if (traits.ViewLayers && view_ && params_->PSDLoadLayers) extras.Layers = &layers;
    bool layersShown = false;
    Aborting = false;
    return IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        params_->ResetForLoad();
        std::optional<int64_t> end;
        // Only stream loads (useHeader true) look for a header. A required header that is missing
        // or wrong aborts before any reading.
        if (useHeader && HeaderOnLoad(traits.LoadHeader, StreamHeaders) &&
            !ReadLoadHeader(stream, traits.LoadHeader, traits.HeaderTag, end)) {
            Aborting = true;
            return 0;
        }
        const TIECodecReader reader = IECodecEntry(fileType).Read;
        if (!reader) {
            Aborting = true;
            return 0;
        }
        TIECodecProgress progress = MakeProgress(true);
        // The old picture's alpha channel is dropped before the reader runs.
        bitmap_->RemoveAlphaChannel();
        TIELoadTarget target(*bitmap_);
        // A reader that fails by an exception ends the load as one that stopped on bad data.
        IERunCodecGuarded(progress, [&] { reader(stream, target.Picture(), *params_, progress, extras, false); });
        // FixDPI runs before the hand-over whether or not the load aborted.
        if (traits.ResolutionHandling) FixDPI();
        IERunLoadStep(Aborting, [&] {
            // A mask returned by the reader becomes the loaded picture's alpha channel before it
            // is handed over.
            if (extras.Mask) IETakeMaskAsAlpha(target.Picture(), *extras.Mask);
            target.HandOver();
            if (traits.ResolutionHandling && AutoAdjustDPI) AdjustDPI();
            if (view_ && traits.ResolutionHandling) {
                view_->SetDpiX(params_->DpiX);
                view_->SetDpiY(params_->DpiY);
            }
            // The view's picture is replaced here and the component follows it (taking the
            // view's resolution, which it already has).
            if (view_ && extras.Layers && !extras.Layers->empty() && !Aborting) {
                // Layers are converted to the ieTBitmap form when the component's bitmap uses it,
                // so the view receives one consistent storage kind.
                if (bitmap_->Location() == ieTBitmap)
                    for (TIEPSDLayer& layer : *extras.Layers) IEMakeTBitmapFormat(*layer.Bitmap);
                view_->ReplaceLayers(*extras.Layers, TSize{params_->Width, params_->Height});
                layersShown = true;
            }
        });
        // The stream is moved only when a header gave the data's length; otherwise it stays
        // wherever the reader stopped.
        if (end) stream.SetPosition(*end);
        // The name is cleared here; LoadFormatFile sets it afterwards for file loads.
        params_->FileName.clear();
        params_->FileType = fileType;
        // The file's layers keep their alpha channels, the base layer's too although the view
        // keeps that one in a platform bitmap: the view draws each layer with its own alpha.
        if (layersShown) RepaintView();
        else Update();
        // The reader's image count is this load's result; the per-format and file entry points
        // pass it on.
        return extras.ImageCount;
    });
}

int32_t TZozozUdIO::LoadFormatFile(const std::string& fileName, TIOFileType fileType) {
    TFileStream file(fileName, FileMode::OpenRead);
    // File loads never look for a stream header, and FileName is set even when the load failed.
    const int32_t count = LoadFormat(file, fileType, false);
    params_->FileName = fileName;
    return count;
}

void TZozozUdIO::SaveFormat(TStream& stream, TIOFileType fileType, bool useHeader) {
    // Formats without view layers, or a component without a view, write the component's own
    // picture. Otherwise the view's layers are copied together with a flattened picture, and the
    // flattened picture is what gets written and checked for emptiness.
    if (!BuiltIn(fileType).EntryPoints.ViewLayers || !view_) return SaveFormatPicture(stream, fileType, useHeader, nullptr, nullptr);
    TIEBitmap flattened;
    std::vector<TIEPSDLayer> layers = view_->CopyLayers(flattened);
    TIECodecExtras extras;
    extras.Layers = &layers;
    SaveFormatPicture(stream, fileType, useHeader, &extras, &flattened);
}

void TZozozUdIO::SaveFormatPicture(TStream& stream, TIOFileType fileType, bool useHeader, TIECodecExtras* givenExtras,
                                   TIEBitmap* givenPicture) {
    const TIEEntryPointTraits& traits = BuiltIn(fileType).EntryPoints;
    Aborting = false;
    IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        const TIECodecWriter writer = IECodecEntry(fileType).Write;
        if (!writer) {
            Aborting = true;
            return 0;
        }
        TIEBitmap& source = givenPicture ? *givenPicture : *bitmap_;
        if (RefusedEmptyPicture(source)) return 0;
        // SaveReplacesStream truncates the whole stream, discarding even bytes before the current
        // position.
        if (traits.SaveReplacesStream) {
            stream.SetSize(0);
            stream.SetPosition(0);
        }
        std::unique_ptr<TIEBitmap> copy;
        TIEBitmap& picture = PictureForWriter(source, traits.SaveFormats, !useHeader, copy);
        // A header is written only for stream saves, with StreamHeaders on and a tag in the
        // format's traits.
        const bool header = useHeader && StreamHeaders && traits.HeaderTag != nullptr;
        const int64_t start = stream.Position();
        // Written with length 0 as a placeholder and patched once the writer has finished.
        if (header) IEWriteStreamHeader(stream, traits.HeaderTag, 0);
        TIECodecProgress progress = MakeProgress(true);
        TIECodecExtras ownExtras;
        TIECodecExtras& extras = givenExtras ? *givenExtras : ownExtras;
        // When the traits ask for it, the alpha channel is passed to the writer as a mask, either
        // in the caller's extras or in local ones.
        if (traits.AlphaToWriter && picture.HasAlphaChannel()) {
            extras.Mask = std::make_unique<TIEMask>();
            picture.GetAlphaChannel()->CopyToTIEMask(*extras.Mask);
        }
        writer(stream, picture, *params_, progress, extras);
        // A PCX header keeps its zero length when the writer failed.
        if (header && !(traits.LoadHeader == PCX && Aborting)) {
            const int64_t end = stream.Position();
            stream.SetPosition(start);
            // The length excludes the header. Example: start 10 and end 510 give 500 minus
            // kIEStreamHeaderSize.
            IEWriteStreamHeader(stream, traits.HeaderTag, end - start - kIEStreamHeaderSize);
            stream.SetPosition(end);
        }
        return 0;
    });
}

void TZozozUdIO::SaveFormatFile(const std::string& fileName, TIOFileType fileType) {
    // Each format's PrepareSave hook, when present, adjusts params_ before either kind of save.
    if (const auto prepare = BuiltIn(fileType).EntryPoints.PrepareSave) prepare(*params_);
    SaveFileThrough(fileName, [&](TStream& memory) { SaveFormat(memory, fileType, false); });
}

void TZozozUdIO::SaveFormatStream(TStream& stream, TIOFileType fileType) {
    if (const auto prepare = BuiltIn(fileType).EntryPoints.PrepareSave) prepare(*params_);
    SaveFormat(stream, fileType, true);
}

bool TZozozUdIO::RefusedEmptyPicture(const TIEBitmap& picture) {
    if (!picture.IsEmpty()) return false;
    // An empty picture fails the save through Aborting, so SaveFileThrough writes no file.
    Aborting = true;
    // Noted the way a load's failure is, the channel that carries reasons to the caller's job.
    NoteReadRefusal("there is no picture to save");
    return true;
}

void TZozozUdIO::SaveFileThrough(const std::string& fileName, const std::function<void(TStream&)>& save) {
    TMemoryStream memory;
    // The save goes to memory first. The file is written, atomically, only when Aborting stays
    // false, so a failed save leaves an existing file untouched and FileName unchanged.
    save(memory);
    if (Aborting) return;
    const auto& bytes = memory.Data();
    WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    params_->FileName = fileName;
}

// ---- Per-format entry points: each is its format's row in the codec table.
int32_t TZozozUdIO::LoadTIFFFromFile(const std::string& fileName) { return LoadFormatFile(fileName, ioftTIFF); }
int32_t TZozozUdIO::LoadTIFFFromStream(TStream& stream) { return LoadFormat(stream, ioftTIFF, true); }
void TZozozUdIO::SaveTIFFToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftTIFF); }
void TZozozUdIO::SaveTIFFToStream(TStream& stream) { SaveFormatStream(stream, ioftTIFF); }
// ---- GIF (loading composes frames, see zozozud_io_gif.cpp)
void TZozozUdIO::SaveGIFToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftGIF); }
void TZozozUdIO::SaveGIFToStream(TStream& stream) { SaveFormatStream(stream, ioftGIF); }
void TZozozUdIO::LoadJPEGFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftJPEG); }
void TZozozUdIO::LoadJPEGFromStream(TStream& stream) { LoadFormat(stream, ioftJPEG, true); }
void TZozozUdIO::SaveJPEGToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftJPEG); }
void TZozozUdIO::SaveJPEGToStream(TStream& stream) { SaveFormatStream(stream, ioftJPEG); }
void TZozozUdIO::LoadPCXFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftPCX); }
void TZozozUdIO::LoadPCXFromStream(TStream& stream) { LoadFormat(stream, ioftPCX, true); }
void TZozozUdIO::SavePCXToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftPCX); }
void TZozozUdIO::SavePCXToStream(TStream& stream) { SaveFormatStream(stream, ioftPCX); }
void TZozozUdIO::LoadBMPFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftBMP); }
void TZozozUdIO::LoadBMPFromStream(TStream& stream) { LoadFormat(stream, ioftBMP, true); }
void TZozozUdIO::SaveBMPToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftBMP); }
void TZozozUdIO::SaveBMPToStream(TStream& stream) { SaveFormatStream(stream, ioftBMP); }
void TZozozUdIO::LoadICOFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftICO); }
void TZozozUdIO::LoadICOFromStream(TStream& stream) { LoadFormat(stream, ioftICO, true); }
void TZozozUdIO::SaveICOToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftICO); }
void TZozozUdIO::SaveICOToStream(TStream& stream) { SaveFormatStream(stream, ioftICO); }
void TZozozUdIO::LoadCURFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftCUR); }
void TZozozUdIO::LoadCURFromStream(TStream& stream) { LoadFormat(stream, ioftCUR, true); }
void TZozozUdIO::LoadPNGFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftPNG); }
void TZozozUdIO::LoadPNGFromStream(TStream& stream) { LoadFormat(stream, ioftPNG, true); }
void TZozozUdIO::SavePNGToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftPNG); }
void TZozozUdIO::SavePNGToStream(TStream& stream) { SaveFormatStream(stream, ioftPNG); }
void TZozozUdIO::LoadTGAFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftTGA); }
void TZozozUdIO::LoadTGAFromStream(TStream& stream) { LoadFormat(stream, ioftTGA, true); }
void TZozozUdIO::SaveTGAToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftTGA); }
void TZozozUdIO::SaveTGAToStream(TStream& stream) { SaveFormatStream(stream, ioftTGA); }
void TZozozUdIO::LoadPXMFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftPXM); }
void TZozozUdIO::LoadPXMFromStream(TStream& stream) { LoadFormat(stream, ioftPXM, true); }
void TZozozUdIO::SavePXMToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftPXM); }
void TZozozUdIO::SavePXMToStream(TStream& stream) { SaveFormatStream(stream, ioftPXM); }
void TZozozUdIO::LoadJP2FromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftJP2); }
void TZozozUdIO::LoadJP2FromStream(TStream& stream) { LoadFormat(stream, ioftJP2, true); }
void TZozozUdIO::SaveJP2ToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftJP2); }
void TZozozUdIO::SaveJP2ToStream(TStream& stream) { SaveFormatStream(stream, ioftJP2); }
void TZozozUdIO::LoadJ2KFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftJ2K); }
void TZozozUdIO::LoadJ2KFromStream(TStream& stream) { LoadFormat(stream, ioftJ2K, true); }
void TZozozUdIO::SaveJ2KToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftJ2K); }
void TZozozUdIO::SaveJ2KToStream(TStream& stream) { SaveFormatStream(stream, ioftJ2K); }
void TZozozUdIO::LoadWBMPFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftWBMP); }
void TZozozUdIO::LoadWBMPFromStream(TStream& stream) { LoadFormat(stream, ioftWBMP, true); }
void TZozozUdIO::SaveWBMPToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftWBMP); }
void TZozozUdIO::SaveWBMPToStream(TStream& stream) { SaveFormatStream(stream, ioftWBMP); }
void TZozozUdIO::SavePSToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftPS); }
void TZozozUdIO::SavePSToStream(TStream& stream) { SaveFormatStream(stream, ioftPS); }
void TZozozUdIO::SavePDFToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftPDF); }
void TZozozUdIO::SavePDFToStream(TStream& stream) { SaveFormatStream(stream, ioftPDF); }
void TZozozUdIO::LoadDCXFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftDCX); }
void TZozozUdIO::LoadDCXFromStream(TStream& stream) { LoadFormat(stream, ioftDCX, true); }
void TZozozUdIO::SaveDCXToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftDCX); }
void TZozozUdIO::SaveDCXToStream(TStream& stream) { SaveFormatStream(stream, ioftDCX); }
void TZozozUdIO::LoadRawPixelsFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftRawPixels); }
void TZozozUdIO::LoadRawPixelsFromStream(TStream& stream) { LoadFormat(stream, ioftRawPixels, true); }
void TZozozUdIO::LoadPSDFromFile(const std::string& fileName) { LoadFormatFile(fileName, ioftPSD); }
void TZozozUdIO::LoadPSDFromStream(TStream& stream) { LoadFormat(stream, ioftPSD, true); }
void TZozozUdIO::SavePSDToFile(const std::string& fileName) { SaveFormatFile(fileName, ioftPSD); }
void TZozozUdIO::SavePSDToStream(TStream& stream) { SaveFormatStream(stream, ioftPSD); }
// ---- Camera raw: a raw extension that another format took over goes to that format.
void TZozozUdIO::LoadRAWFromFile(const std::string& fileName) {
    // The RAW route below may redirect to another format; FileName is still set afterwards.
    TFileStream file(fileName, FileMode::OpenRead);
    LoadRAWFromStream(file);
    params_->FileName = fileName;
}
void TZozozUdIO::LoadRAWFromStream(TStream& stream) {
    // When another format owns the "RAW" extension, the stream is loaded as that format, with its
    // own header rule and reader.
    const TIOFileType owner = IEFileTypeOfExtension("RAW");
    if (owner != ioftRAW) {
        LoadFromStreamFormat(stream, owner);
        return;
    }
    LoadFormat(stream, ioftRAW, true);
}

}  // namespace vantrel
