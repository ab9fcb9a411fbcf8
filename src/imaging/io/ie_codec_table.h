#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/io/ie_entry_point_traits.h"
#include "imaging/io/ie_file_type.h"

namespace vantrel {

// The reader and writer of one built-in format; either may be missing (a write-only format,
// or a codec that has not been built). The entry points of TZozozUdIO set Aborting for a
// missing routine.
struct TIECodecEntry {
    TIECodecReader Read = nullptr;
    TIECodecWriter Write = nullptr;
};

// One built-in format: its file type, its entry in the format registry, its codec and how the
// entry points of TZozozUdIO reach it (the loads and saves by file name, file type and stream
// all go by this row). A new format is its codec unit, its file-type number and one row.
struct TIEBuiltInFormat {
    TIOFileType FileType;
    std::string_view FullName;  // empty: not in the registry (headerless pixel data)
    std::string_view Extensions;  // upper case, without dot, separated by ";"
    uint16_t DialogPages;  // TIEDialogPage bits
    TIECodecEntry Codec;
    TIEEntryPointTraits EntryPoints = {};

    bool Saves() const { return Codec.Write != nullptr; }
};

// Every built-in format, in the registry's order.
std::span<const TIEBuiltInFormat> IEBuiltInFormats();
// The built-in format of the file type, or null.
const TIEBuiltInFormat* IEFindBuiltInFormat(TIOFileType fileType);
// The built-in format SaveToFile writes under the extension (any case, one leading dot
// ignored), or null.
const TIEBuiltInFormat* IEFindBuiltInFormatSavedAs(std::string_view ext);

// The routines of a built-in file type; an empty entry for other numbers. Filled once from the
// built-in formats; tests may swap an entry for a fake codec and restore it.
TIECodecEntry& IECodecEntry(TIOFileType fileType);

}  // namespace vantrel
