#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "imaging/io/ie_file_type.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;
struct TIECodecProgress;

// Pages of the parameters dialog that belong to a format (bit values).
enum TIEDialogPage : uint16_t {
    iepJPEG = 4,
    iepTIFF = 8,
    iepGIF = 16,
    iepBMP = 32,
    iepPCX = 64,
    iepPNG = 128,
    iepTGA = 256,
    iepJ2000 = 512,
};

using TIEReadRoutine =
    std::function<void(TStream&, TIEBitmap&, TIOParamsVals&, TIECodecProgress&, bool preview)>;
using TIEWriteRoutine = std::function<void(TStream&, TIEBitmap&, TIOParamsVals&, TIECodecProgress&)>;
using TIEContentTest = std::function<bool(TStream&, TIOFileType)>;

// One format of the registry. Names and extension lists keep at most 80 characters; the
// routines serve formats added from outside (internal ones leave them empty).
struct TIEFileFormatEntry {
    TIOFileType FileType = ioftUnknown;
    std::string FullName;
    std::string Extensions;  // upper case, without dot, separated by ";"
    bool Internal = false;
    uint16_t DialogPages = 0;
    TIEReadRoutine ReadFunction;
    TIEWriteRoutine WriteFunction;
    TIEContentTest TryFunction;
};

// The registry starts with the built-in formats; it is meant to change only at start-up.

// Appends a copy of the entry (texts cut to 80 characters) and answers its index.
int32_t IERegisterFileFormat(const TIEFileFormatEntry& entry);
// Removes the first entry of the file type; nothing when there is none.
void IEUnregisterFileFormat(TIOFileType fileType);
// The first entry of the file type in registration order, or null.
const TIEFileFormatEntry* IEGetFileFormatEntry(TIOFileType fileType);
// The index-th (from 0) extension of the file type's first entry; empty when there is none.
std::string IEGetFileFormatExt(TIOFileType fileType, int32_t index);
int32_t IEGetFileFormatExtCount(TIOFileType fileType);
// The entry whose extensions list ext (any case, one leading dot ignored), or null.
const TIEFileFormatEntry* IEFindFileFormatByExt(std::string_view ext);
// The file type of IEFindFileFormatByExt; 0 when no entry lists the extension.
TIOFileType IEFileTypeOfExtension(std::string_view ext);
// Calls visit for every entry in registration order.
void IEForEachFileFormat(const std::function<void(const TIEFileFormatEntry&)>& visit);

}  // namespace vantrel
