// The per-format load and save entry points of TZozozUdIO and the skeletons they share.
#include <algorithm>
#include <optional>

#include "imaging/io/ie_codec_table.h"
#include "imaging/io/ie_entry_point_traits.h"
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/ie_finish_work.h"
#include "imaging/io/ie_jpeg_save_markers.h"
#include "imaging/io/ie_stream_header.h"
#include "imaging/io/ie_take_mask.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/atomic_file.h"

namespace vantrel {
namespace {

using enum TIEHeaderRule;
using enum TIESaveFormats;

constexpr TIEEntryPointTraits kTIFF{ioftTIFF, "TIFF", Required, Any, false};
constexpr TIEEntryPointTraits kGIF{ioftGIF, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kJPEG{ioftJPEG, "JFIF", Probed, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kPCX{ioftPCX, "PCX2", PCX, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kBMP{ioftBMP, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kICO{ioftICO, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kCUR{ioftCUR, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kPNG{ioftPNG, nullptr, None, Any, true};
constexpr TIEEntryPointTraits kTGA{ioftTGA, nullptr, None, RGB24OrBilevel, true};
constexpr TIEEntryPointTraits kPXMStream{ioftPXM, nullptr, None, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kPXMFile{ioftPXM, nullptr, None, RGB24OrBilevelOrRGB48, false};
constexpr TIEEntryPointTraits kJP2{ioftJP2, nullptr, None, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kJ2K{ioftJ2K, nullptr, None, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kWBMP{ioftWBMP, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kPS{ioftPS, nullptr, None, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kPDF{ioftPDF, nullptr, None, RGB24OrBilevel, false};
constexpr TIEEntryPointTraits kDCX{ioftDCX, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kRAW{ioftRAW, nullptr, None, Any, false};
constexpr TIEEntryPointTraits kRawPixels{ioftRawPixels, nullptr, None, Any, false, false};
constexpr TIEEntryPointTraits kPSD{ioftPSD, nullptr, None, Any, false};

// Where the stream is left after a load whose data has a header: after the data, at most at
// the stream's end.
int64_t DataEnd(TStream& stream, int64_t dataStart, int64_t length) {
    return std::min(dataStart + std::max<int64_t>(length, 0), stream.Size());
}

// Reads the header a format's stream may carry and leaves the stream at the data. False when
// a required header is missing; end receives where the stream is put after the load.
bool ReadLoadHeader(TStream& stream, TIEHeaderRule rule, const char* tag, std::optional<int64_t>& end) {
    const int64_t start = stream.Position();
    const std::optional<TIEStreamHeader> header = IEReadStreamHeader(stream);
    switch (rule) {
        case Probed:
            if (header && header->Tag == tag) end = DataEnd(stream, start + kIEStreamHeaderSize, header->Length);
            else stream.SetPosition(start);
            return true;
        case Required:
            if (!header || header->Tag != tag) return false;
            end = DataEnd(stream, start + kIEStreamHeaderSize, header->Length);
            return true;
        case PCX:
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
            break;
    }
    return true;
}

bool HeaderOnLoad(TIEHeaderRule rule, bool streamHeaders) {
    return rule == Probed || (rule != None && streamHeaders);
}

bool KeepsFormat(TIESaveFormats formats, TIEPixelFormat format) {
    switch (formats) {
        case RGB24OrBilevel: return format == ie24RGB || format == ie1g;
        case RGB24OrBilevelOrRGB48: return format == ie24RGB || format == ie1g || format == ieRGB48;
        case Any: break;
    }
    return true;
}

// The picture the writer gets: the component's own, or an ie24RGB copy when the format
// cannot take the picture's pixel format.
TIEBitmap& PictureForWriter(TIEBitmap& picture, TIESaveFormats formats, std::unique_ptr<TIEBitmap>& copy) {
    if (KeepsFormat(formats, picture.GetPixelFormat())) return picture;
    copy = std::make_unique<TIEBitmap>();
    copy->Assign(picture);
    copy->SetPixelFormat(ie24RGB);
    return *copy;
}

}  // namespace

int32_t TZozozUdIO::LoadFormat(TStream& stream, const TIEEntryPointTraits& traits, bool useHeader,
                               TIECodecExtras* givenExtras) {
    Aborting = false;
    return IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        params_->ResetForLoad();
        std::optional<int64_t> end;
        if (useHeader && HeaderOnLoad(traits.LoadHeader, StreamHeaders) &&
            !ReadLoadHeader(stream, traits.LoadHeader, traits.HeaderTag, end)) {
            Aborting = true;
            return 0;
        }
        const TIECodecReader reader = IECodecEntry(traits.FileType).Read;
        if (!reader) {
            Aborting = true;
            return 0;
        }
        TIECodecProgress progress = MakeProgress(true);
        bitmap_->RemoveAlphaChannel();
        TIECodecExtras ownExtras;
        TIECodecExtras& extras = givenExtras ? *givenExtras : ownExtras;
        reader(stream, *bitmap_, *params_, progress, extras, false);
        if (traits.ResolutionHandling) FixDPI();
        if (extras.Mask) IETakeMaskAsAlpha(*bitmap_, *extras.Mask);
        if (traits.ResolutionHandling && AutoAdjustDPI) AdjustDPI();
        if (view_ && traits.ResolutionHandling) {
            view_->SetDpiX(params_->DpiX);
            view_->SetDpiY(params_->DpiY);
        }
        // The view's picture is replaced here and the component follows it (taking the view's
        // resolution, which it already has).
        if (view_ && extras.Layers && !extras.Layers->empty() && !Aborting) view_->ReplaceLayers(*extras.Layers);
        if (end) stream.SetPosition(*end);
        params_->FileName.clear();
        params_->FileType = traits.FileType;
        Update();
        return extras.ImageCount;
    });
}

int32_t TZozozUdIO::LoadFormatFile(const std::string& fileName, const TIEEntryPointTraits& traits) {
    TFileStream file(fileName, FileMode::OpenRead);
    const int32_t count = LoadFormat(file, traits, false);
    params_->FileName = fileName;
    return count;
}

void TZozozUdIO::SaveFormat(TStream& stream, const TIEEntryPointTraits& traits, bool useHeader, TIECodecExtras* givenExtras,
                            TIEBitmap* givenPicture) {
    Aborting = false;
    IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        const TIECodecWriter writer = IECodecEntry(traits.FileType).Write;
        if (!writer) {
            Aborting = true;
            return 0;
        }
        std::unique_ptr<TIEBitmap> copy;
        TIEBitmap& picture = PictureForWriter(givenPicture ? *givenPicture : *bitmap_, traits.SaveFormats, copy);
        const bool header = useHeader && StreamHeaders && traits.HeaderTag != nullptr;
        const int64_t start = stream.Position();
        if (header) IEWriteStreamHeader(stream, traits.HeaderTag, 0);
        TIECodecProgress progress = MakeProgress(true);
        TIECodecExtras ownExtras;
        TIECodecExtras& extras = givenExtras ? *givenExtras : ownExtras;
        if (traits.AlphaToWriter && picture.HasAlphaChannel()) {
            extras.Mask = std::make_unique<TIEMask>();
            picture.GetAlphaChannel()->CopyToTIEMask(*extras.Mask);
        }
        writer(stream, picture, *params_, progress, extras);
        // A PCX header keeps its zero length when the writer failed.
        if (header && !(traits.LoadHeader == PCX && Aborting)) {
            const int64_t end = stream.Position();
            stream.SetPosition(start);
            IEWriteStreamHeader(stream, traits.HeaderTag, end - start - kIEStreamHeaderSize);
            stream.SetPosition(end);
        }
        return 0;
    });
}

void TZozozUdIO::SaveFormatFile(const std::string& fileName, const TIEEntryPointTraits& traits) {
    SaveFileThrough(fileName, [&](TStream& memory) { SaveFormat(memory, traits, false); });
}

void TZozozUdIO::SaveFileThrough(const std::string& fileName, const std::function<void(TStream&)>& save) {
    TMemoryStream memory;
    save(memory);
    if (Aborting) return;
    const auto& bytes = memory.Data();
    WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    params_->FileName = fileName;
}

// ---- TIFF
int32_t TZozozUdIO::LoadTIFFFromFile(const std::string& fileName) { return LoadFormatFile(fileName, kTIFF); }
int32_t TZozozUdIO::LoadTIFFFromStream(TStream& stream) { return LoadFormat(stream, kTIFF, true); }
void TZozozUdIO::SaveTIFFToFile(const std::string& fileName) { SaveFormatFile(fileName, kTIFF); }
void TZozozUdIO::SaveTIFFToStream(TStream& stream) { SaveFormat(stream, kTIFF, true); }
// ---- GIF (loading composes frames, see zozozud_io_gif.cpp)
void TZozozUdIO::SaveGIFToFile(const std::string& fileName) { SaveFormatFile(fileName, kGIF); }
void TZozozUdIO::SaveGIFToStream(TStream& stream) { SaveFormat(stream, kGIF, true); }
// ---- JPEG
void TZozozUdIO::LoadJPEGFromFile(const std::string& fileName) { LoadFormatFile(fileName, kJPEG); }
void TZozozUdIO::LoadJPEGFromStream(TStream& stream) { LoadFormat(stream, kJPEG, true); }
void TZozozUdIO::SaveJPEGToFile(const std::string& fileName) {
    IEPrepareJPEGSaveMarkers(*params_);
    SaveFormatFile(fileName, kJPEG);
}
void TZozozUdIO::SaveJPEGToStream(TStream& stream) {
    IEPrepareJPEGSaveMarkers(*params_);
    SaveFormat(stream, kJPEG, true);
}
// ---- PCX
void TZozozUdIO::LoadPCXFromFile(const std::string& fileName) { LoadFormatFile(fileName, kPCX); }
void TZozozUdIO::LoadPCXFromStream(TStream& stream) { LoadFormat(stream, kPCX, true); }
void TZozozUdIO::SavePCXToFile(const std::string& fileName) { SaveFormatFile(fileName, kPCX); }
void TZozozUdIO::SavePCXToStream(TStream& stream) { SaveFormat(stream, kPCX, true); }
// ---- BMP
void TZozozUdIO::LoadBMPFromFile(const std::string& fileName) { LoadFormatFile(fileName, kBMP); }
void TZozozUdIO::LoadBMPFromStream(TStream& stream) { LoadFormat(stream, kBMP, true); }
void TZozozUdIO::SaveBMPToFile(const std::string& fileName) { SaveFormatFile(fileName, kBMP); }
void TZozozUdIO::SaveBMPToStream(TStream& stream) { SaveFormat(stream, kBMP, true); }
// ---- Icons and cursors
void TZozozUdIO::LoadICOFromFile(const std::string& fileName) { LoadFormatFile(fileName, kICO); }
void TZozozUdIO::LoadICOFromStream(TStream& stream) { LoadFormat(stream, kICO, true); }
void TZozozUdIO::SaveICOToFile(const std::string& fileName) { SaveFormatFile(fileName, kICO); }
void TZozozUdIO::SaveICOToStream(TStream& stream) { SaveFormat(stream, kICO, true); }
void TZozozUdIO::LoadCURFromFile(const std::string& fileName) { LoadFormatFile(fileName, kCUR); }
void TZozozUdIO::LoadCURFromStream(TStream& stream) { LoadFormat(stream, kCUR, true); }
// ---- PNG
void TZozozUdIO::LoadPNGFromFile(const std::string& fileName) { LoadFormatFile(fileName, kPNG); }
void TZozozUdIO::LoadPNGFromStream(TStream& stream) { LoadFormat(stream, kPNG, true); }
void TZozozUdIO::SavePNGToFile(const std::string& fileName) { SaveFormatFile(fileName, kPNG); }
void TZozozUdIO::SavePNGToStream(TStream& stream) { SaveFormat(stream, kPNG, true); }
// ---- Targa
void TZozozUdIO::LoadTGAFromFile(const std::string& fileName) { LoadFormatFile(fileName, kTGA); }
void TZozozUdIO::LoadTGAFromStream(TStream& stream) { LoadFormat(stream, kTGA, true); }
void TZozozUdIO::SaveTGAToFile(const std::string& fileName) { SaveFormatFile(fileName, kTGA); }
void TZozozUdIO::SaveTGAToStream(TStream& stream) { SaveFormat(stream, kTGA, true); }
// ---- Portable anymap
void TZozozUdIO::LoadPXMFromFile(const std::string& fileName) { LoadFormatFile(fileName, kPXMFile); }
void TZozozUdIO::LoadPXMFromStream(TStream& stream) { LoadFormat(stream, kPXMStream, true); }
void TZozozUdIO::SavePXMToFile(const std::string& fileName) { SaveFormatFile(fileName, kPXMFile); }
void TZozozUdIO::SavePXMToStream(TStream& stream) { SaveFormat(stream, kPXMStream, true); }
// ---- JPEG 2000
void TZozozUdIO::LoadJP2FromFile(const std::string& fileName) { LoadFormatFile(fileName, kJP2); }
void TZozozUdIO::LoadJP2FromStream(TStream& stream) { LoadFormat(stream, kJP2, true); }
void TZozozUdIO::SaveJP2ToFile(const std::string& fileName) { SaveFormatFile(fileName, kJP2); }
void TZozozUdIO::SaveJP2ToStream(TStream& stream) { SaveFormat(stream, kJP2, true); }
void TZozozUdIO::LoadJ2KFromFile(const std::string& fileName) { LoadFormatFile(fileName, kJ2K); }
void TZozozUdIO::LoadJ2KFromStream(TStream& stream) { LoadFormat(stream, kJ2K, true); }
void TZozozUdIO::SaveJ2KToFile(const std::string& fileName) { SaveFormatFile(fileName, kJ2K); }
void TZozozUdIO::SaveJ2KToStream(TStream& stream) { SaveFormat(stream, kJ2K, true); }
// ---- WBMP
void TZozozUdIO::LoadWBMPFromFile(const std::string& fileName) { LoadFormatFile(fileName, kWBMP); }
void TZozozUdIO::LoadWBMPFromStream(TStream& stream) { LoadFormat(stream, kWBMP, true); }
void TZozozUdIO::SaveWBMPToFile(const std::string& fileName) { SaveFormatFile(fileName, kWBMP); }
void TZozozUdIO::SaveWBMPToStream(TStream& stream) { SaveFormat(stream, kWBMP, true); }
// ---- PostScript and PDF (write only)
void TZozozUdIO::SavePSToFile(const std::string& fileName) { SaveFormatFile(fileName, kPS); }
void TZozozUdIO::SavePSToStream(TStream& stream) { SaveFormat(stream, kPS, true); }
void TZozozUdIO::SavePDFToFile(const std::string& fileName) { SaveFormatFile(fileName, kPDF); }
void TZozozUdIO::SavePDFToStream(TStream& stream) { SaveFormat(stream, kPDF, true); }
// ---- Multi-page PCX
void TZozozUdIO::LoadDCXFromFile(const std::string& fileName) { LoadFormatFile(fileName, kDCX); }
void TZozozUdIO::LoadDCXFromStream(TStream& stream) { LoadFormat(stream, kDCX, true); }
// A save writes a one-page container in place of what the file or stream held; adding a page to
// a container is IEInsertDCXPage's work.
void TZozozUdIO::SaveDCXToFile(const std::string& fileName) { SaveFormatFile(fileName, kDCX); }
void TZozozUdIO::SaveDCXToStream(TStream& stream) {
    stream.SetSize(0);
    stream.SetPosition(0);
    SaveFormat(stream, kDCX, true);
}
// ---- Camera raw: a raw extension that another format took over goes to that format.
void TZozozUdIO::LoadRAWFromFile(const std::string& fileName) {
    TFileStream file(fileName, FileMode::OpenRead);
    LoadRAWFromStream(file);
    params_->FileName = fileName;
}
void TZozozUdIO::LoadRAWFromStream(TStream& stream) {
    const TIOFileType owner = IEFileTypeOfExtension("RAW");
    if (owner != ioftRAW) {
        LoadFromStreamFormat(stream, owner);
        return;
    }
    LoadFormat(stream, kRAW, true);
}
// ---- Headerless pixel data
void TZozozUdIO::LoadRawPixelsFromFile(const std::string& fileName) { LoadFormatFile(fileName, kRawPixels); }
void TZozozUdIO::LoadRawPixelsFromStream(TStream& stream) { LoadFormat(stream, kRawPixels, true); }
// ---- PSD
// With a view attached, PSDLoadLayers makes the file's layers the view's, and saves write the
// view's layers over all of them drawn together.
void TZozozUdIO::LoadPSDFromFile(const std::string& fileName) {
    TFileStream file(fileName, FileMode::OpenRead);
    LoadPSD(file, false);
    params_->FileName = fileName;
}
void TZozozUdIO::LoadPSDFromStream(TStream& stream) { LoadPSD(stream, true); }
void TZozozUdIO::SavePSDToFile(const std::string& fileName) {
    SaveFileThrough(fileName, [&](TStream& memory) { SavePSD(memory, false); });
}
void TZozozUdIO::SavePSDToStream(TStream& stream) { SavePSD(stream, true); }

void TZozozUdIO::LoadPSD(TStream& stream, bool useHeader) {
    std::vector<TIEPSDLayer> layers;
    TIECodecExtras extras;
    if (view_ && params_->PSDLoadLayers) extras.Layers = &layers;
    LoadFormat(stream, kPSD, useHeader, &extras);
}

void TZozozUdIO::SavePSD(TStream& stream, bool useHeader) {
    if (!view_) return SaveFormat(stream, kPSD, useHeader);
    TIEBitmap flattened;
    std::vector<TIEPSDLayer> layers = view_->CopyLayers(flattened);
    TIECodecExtras extras;
    extras.Layers = &layers;
    SaveFormat(stream, kPSD, useHeader, &extras, &flattened);
}

}  // namespace vantrel
