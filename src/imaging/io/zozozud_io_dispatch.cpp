// TZozozUdIO's loads and saves by file name, content or file type.
#include "imaging/io/ie_codec_table.h"
#include "imaging/io/ie_file_format_registry.h"
#include "imaging/io/ie_finish_work.h"
#include "imaging/io/ie_format_detection.h"
#include "imaging/io/ie_load_target.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/io/zozozud_io.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "platform/text_utils.h"

namespace vantrel {
namespace {

// Lower-cased, so ".JPG" and ".jpg" reach the same registry entry and the ".avi" test below.
std::string ExtensionOf(const std::string& fileName) { return LowerCase(ExtractFileExt(fileName)); }

// The entry of a format registered from outside, or null for built-in and unknown types.
const TIEFileFormatEntry* ExternalEntry(TIOFileType fileType) {
    const TIEFileFormatEntry* entry = IEGetFileFormatEntry(fileType);
    return entry && !entry->Internal ? entry : nullptr;
}

}  // namespace

void TZozozUdIO::LoadFromFile(const std::string& fileName) {
    if (!bitmap_) return;
    if (fileName.empty()) {
        Fail();
        return;
    }
    if (LowerCase(fileName.substr(0, 7)) == "http://") {
        LoadFromURL(fileName);
        return;
    }
    if (ExtensionOf(fileName) == ".avi") {
        LoadAVIFile(fileName);
        return;
    }
    const TIEFileFormatEntry* entry = IEFindFileFormatByExt(ExtensionOf(fileName));
    if (!entry) {
        // An unregistered extension only sets Aborting; it does not call Fail or touch params.
        Aborting = true;
        return;
    }
    // Registered readers are called here with catchReaderErrors true, so a reader's exception
    // becomes Aborting instead of leaving this call.
    if (entry->Internal) LoadBuiltInFile(fileName, entry->FileType);
    else LoadRegisteredFile(fileName, entry->FileType, true);
}

void TZozozUdIO::LoadAVIFile(const std::string& fileName) {
    // Only a positive result from OpenAVIFile loads the frame at params_->ImageIndex.
    if (OpenAVIFile(fileName) > 0) LoadAVIFrame(params_->ImageIndex);
    // Aborting is saved before CloseAVIFile and restored afterwards, so closing cannot change the
    // load's outcome.
    const bool failed = Aborting;
    CloseAVIFile();
    params_->FileName = fileName;
    params_->FileType = ioftAVI;
    Aborting = failed;
}

void TZozozUdIO::LoadBuiltInFile(const std::string& fileName, TIOFileType fileType) {
    const TIEBuiltInFormat* format = IEFindBuiltInFormat(fileType);
    // A type without a built-in row takes the WriteOnly branch: the name and type are cleared and
    // the load fails.
    switch (format ? format->EntryPoints.Load : TIELoadRoute::WriteOnly) {
        case TIELoadRoute::Codec: LoadFormatFile(fileName, fileType); break;
        case TIELoadRoute::GIFFrames: LoadGIFFromFile(fileName); break;
        case TIELoadRoute::Metafile: ImportMetafile(fileName, -1, -1, true); break;
        case TIELoadRoute::CameraRaw: LoadRAWFromFile(fileName); break;
        case TIELoadRoute::WriteOnly:
            params_->FileName.clear();
            params_->FileType = ioftUnknown;
            Fail();
            break;
    }
}

// Detection looks at the file (IEFindFileFormat with false). An unrecognised file falls back to
// routing by extension in LoadFromFile.
void TZozozUdIO::LoadFromFileAuto(const std::string& fileName) {
    const TIOFileType fileType = IEFindFileFormat(fileName, false);
    if (fileType != ioftUnknown) LoadFromFileFormat(fileName, fileType);
    else LoadFromFile(fileName);
}

// Unlike LoadFromFile, this sends registered formats with catchReaderErrors false, so their reader
// exceptions propagate to the caller.
void TZozozUdIO::LoadFromFileFormat(const std::string& fileName, TIOFileType fileType) {
    const TIEFileFormatEntry* entry = IEGetFileFormatEntry(fileType);
    if (!entry) {
        Aborting = true;
        return;
    }
    if (!entry->Internal) LoadRegisteredFile(fileName, fileType, false);
    else LoadBuiltInFile(fileName, fileType);
}

void TZozozUdIO::LoadRegisteredFile(const std::string& fileName, TIOFileType fileType, bool catchReaderErrors) {
    // The name and type are cleared first, so every early failure leaves them as unknown.
    params_->FileName.clear();
    params_->FileType = ioftUnknown;
    params_->ResetForLoad();
    const TIEFileFormatEntry* entry = ExternalEntry(fileType);
    if (!entry || !entry->ReadFunction) {
        Fail();
        return;
    }
    // Aborting stays true if the bitmap cannot be made consistent or opening the file throws; it
    // is cleared only once the file is open.
    Aborting = true;
    IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        TFileStream file(fileName, FileMode::OpenRead);
        Aborting = false;
        TIECodecProgress progress = MakeProgress(true);
        // The name and type are set before reading so the reader sees them.
        params_->FileName = fileName;
        params_->FileType = fileType;
        TIELoadTarget target(*bitmap_);
        try {
            entry->ReadFunction(file, target.Picture(), *params_, progress, false);
        } catch (const std::exception&) {
            // With catchReaderErrors false, the exception is rethrown out of IERunThenFinish
            // unchanged.
            if (!catchReaderErrors) throw;
            Aborting = true;
        }
        IERunLoadStep(Aborting, [&] {
            target.HandOver();
            // The DPI is adjusted only for a load that has not aborted, although the hand-over
            // itself is still run through IERunLoadStep.
            if (!Aborting && AutoAdjustDPI) AdjustDPI();
        });
        Update();
        return 0;
    });
}

// An empty name returns without setting Aborting. A built-in format that saves under the extension
// wins over a registered one. Registered output is built in memory and reaches disk only if
// Aborting stays false, so a failed save leaves any existing file as it was.
void TZozozUdIO::SaveToFile(const std::string& fileName) {
    if (fileName.empty()) return;
    const std::string extension = ExtensionOf(fileName);
    if (const TIEBuiltInFormat* format = IEFindBuiltInFormatSavedAs(extension)) {
        SaveFormatFile(fileName, format->FileType);
        return;
    }
    const TIEFileFormatEntry* entry = IEFindFileFormatByExt(extension);
    const TIEFileFormatEntry* external = entry ? ExternalEntry(entry->FileType) : nullptr;
    if (!external || !external->WriteFunction) {
        Aborting = true;
        return;
    }
    TMemoryStream memory;
    SaveRegistered(memory, external->FileType);
    if (Aborting) return;
    const auto& bytes = memory.Data();
    WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // FileName is updated only after a successful write.
    params_->FileName = fileName;
}

void TZozozUdIO::SaveRegistered(TStream& stream, TIOFileType fileType) {
    const TIEFileFormatEntry* entry = ExternalEntry(fileType);
    // Aborting stays true through every refusal in the work: an inconsistent bitmap, a missing
    // entry or writer, or an empty picture. It is cleared just before the writer runs.
    Aborting = true;
    IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({}) || !entry || !entry->WriteFunction || RefusedEmptyPicture(*bitmap_)) return 0;
        std::unique_ptr<TIEBitmap> copy;
        TIEBitmap* picture = bitmap_;
        // The registered writer receives only ie24RGB or ie1g pictures. Any other format is
        // written from an ie24RGB copy, so bitmap_ keeps its own pixel format.
        if (picture->GetPixelFormat() != ie24RGB && picture->GetPixelFormat() != ie1g) {
            copy = std::make_unique<TIEBitmap>();
            copy->Assign(*bitmap_);
            copy->SetPixelFormat(ie24RGB);
            picture = copy.get();
        }
        Aborting = false;
        TIECodecProgress progress = MakeProgress(true);
        params_->FileType = fileType;
        entry->WriteFunction(stream, *picture, *params_, progress);
        return 0;
    });
}

void TZozozUdIO::LoadFromStream(TStream& stream) {
    // Detection reads from the stream, so the position is restored before the chosen loader starts
    // at the same place.
    const int64_t start = stream.Position();
    const TIOFileType fileType = IEFindStreamFormat(stream);
    stream.SetPosition(start);
    if (!IEGetFileFormatEntry(fileType)) {
        Aborting = true;
        return;
    }
    LoadFromStreamFormat(stream, fileType);
}

void TZozozUdIO::LoadFromStreamFormat(TStream& stream, TIOFileType fileType) {
    const TIEFileFormatEntry* entry = IEGetFileFormatEntry(fileType);
    if (!entry) {
        Aborting = true;
        return;
    }
    if (entry->Internal) LoadBuiltInStream(stream, fileType);
    else LoadRegisteredStream(stream, fileType);
}

void TZozozUdIO::LoadBuiltInStream(TStream& stream, TIOFileType fileType) {
    const TIEBuiltInFormat* format = IEFindBuiltInFormat(fileType);
    switch (format ? format->EntryPoints.Load : TIELoadRoute::WriteOnly) {
        case TIELoadRoute::Codec: LoadFormat(stream, fileType, true); break;
        case TIELoadRoute::GIFFrames: LoadGIFFromStream(stream); break;
        case TIELoadRoute::CameraRaw: LoadRAWFromStream(stream); break;
        case TIELoadRoute::Metafile:  // metafiles load from files only
        // Stream loads of write-only and metafile types only set Aborting; they do not call Fail
        // as the file route does.
        case TIELoadRoute::WriteOnly: Aborting = true; break;
    }
}

void TZozozUdIO::LoadRegisteredStream(TStream& stream, TIOFileType fileType) {
    // Here ResetForLoad runs before the name and type are cleared, and Aborting starts false. The
    // reader is not guarded, so its exceptions leave this call.
    params_->ResetForLoad();
    params_->FileName.clear();
    params_->FileType = ioftUnknown;
    const TIEFileFormatEntry* entry = ExternalEntry(fileType);
    if (!entry || !entry->ReadFunction) {
        Fail();
        return;
    }
    Aborting = false;
    IERunThenFinish(*this, [&]() -> int32_t {
        if (!MakeConsistentBitmap({})) return 0;
        TIECodecProgress progress = MakeProgress(true);
        params_->FileType = fileType;
        TIELoadTarget target(*bitmap_);
        entry->ReadFunction(stream, target.Picture(), *params_, progress, false);
        IERunLoadStep(Aborting, [&] {
            target.HandOver();
            if (AutoAdjustDPI) AdjustDPI();
        });
        Update();
        return 0;
    });
}

void TZozozUdIO::SaveToStream(TStream& stream, TIOFileType fileType) {
    // A built-in row that saves takes precedence; otherwise a registered writer is used; with
    // neither, the save is refused through Aborting.
    if (const TIEBuiltInFormat* format = IEFindBuiltInFormat(fileType); format && format->Saves())
        SaveFormatStream(stream, fileType);
    else if (const TIEFileFormatEntry* entry = ExternalEntry(fileType); entry && entry->WriteFunction)
        SaveRegistered(stream, fileType);
    else
        Aborting = true;
}

void TZozozUdIO::LoadFromBuffer(const void* buffer, int64_t size, TIOFileType fileType) {
    TReadOnlyMemoryStream stream(buffer, size);
    // ioftUnknown means the type is detected from the buffer's content.
    if (fileType != ioftUnknown) LoadFromStreamFormat(stream, fileType);
    else LoadFromStream(stream);
}

// Reads with the readers' last argument true, where loads pass false, and fills params_ through
// bitmap_. The built-in codec table is tried before registered readers. False means neither has a
// reader for the type.
bool TZozozUdIO::ReadParams(TStream& stream, TIOFileType fileType) {
    TIECodecProgress progress = MakeProgress(false);
    if (const TIECodecReader reader = IECodecEntry(fileType).Read) {
        TIECodecExtras extras;
        reader(stream, *bitmap_, *params_, progress, extras, true);
        // A file without a resolution reads at the library's default, as a load gives it.
        const TIEBuiltInFormat* format = IEFindBuiltInFormat(fileType);
        // FixDPI runs only for built-in formats whose traits mark resolution handling.
        if (format && format->EntryPoints.ResolutionHandling) FixDPI();
        return true;
    }
    if (const TIEFileFormatEntry* entry = ExternalEntry(fileType); entry && entry->ReadFunction) {
        entry->ReadFunction(stream, *bitmap_, *params_, progress, true);
        return true;
    }
    return false;
}

void TZozozUdIO::ParamsFromFileFormat(const std::string& fileName, TIOFileType fileType) {
    params_->FileType = fileType;
    params_->ResetForLoad();
    // Aborting stays true if opening the file throws, and that exception is caught below.
    Aborting = true;
    try {
        TFileStream file(fileName, FileMode::OpenRead);
        Aborting = false;
        if (!bitmap_ || !ReadParams(file, fileType)) Aborting = true;
    } catch (const std::exception&) {
        Aborting = true;
    }
    // On failure the type reverts to unknown, but FileName is still set to the requested file.
    // DoFinishWork runs on every path.
    if (Aborting) params_->FileType = ioftUnknown;
    params_->FileName = fileName;
    DoFinishWork();
}

void TZozozUdIO::ParamsFromStreamFormat(TStream& stream, TIOFileType fileType) {
    Aborting = false;
    params_->FileType = fileType;
    params_->ResetForLoad();
    try {
        // A missing bitmap counts as failure here, the same as an unknown type.
        if (!bitmap_ || !ReadParams(stream, fileType)) Aborting = true;
    } catch (const std::exception&) {
        Aborting = true;
    }
    if (Aborting) params_->FileType = ioftUnknown;
    DoFinishWork();
}

void TZozozUdIO::ParamsFromFile(const std::string& fileName) {
    // Detection here passes true, where LoadFromFileAuto passes false.
    ParamsFromFileFormat(fileName, IEFindFileFormat(fileName, true));
}

void TZozozUdIO::ParamsFromStream(TStream& stream) { ParamsFromStreamFormat(stream, IEFindStreamFormat(stream)); }

}  // namespace vantrel
