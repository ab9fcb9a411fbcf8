#pragma once
#include "imaging/io/ie_codec_progress.h"
#include "imaging/io/ie_file_type.h"

namespace vantrel {

// The reader and writer of one built-in format; either may be missing (a write-only format,
// or a codec that has not been built). The entry points of TZozozUdIO set Aborting for a
// missing routine.
struct TIECodecEntry {
    TIECodecReader Read = nullptr;
    TIECodecWriter Write = nullptr;
};

// The routines of a built-in file type; an empty entry for other numbers. Filled once from the
// codec table; tests may swap an entry for a fake codec and restore it.
TIECodecEntry& IECodecEntry(TIOFileType fileType);

}  // namespace vantrel
