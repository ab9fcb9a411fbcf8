#pragma once
#include <cstdint>
#include <functional>

#include "coding/lzw_hooks.h"
#include "imaging/io/tiff/tiff_vars.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
class TTIFFRowConverter;

// The pixel data of one TIFF picture and what a read of it reports.
struct TTIFFBlockSource {
    TStream& Stream;
    int64_t BaseOffset = 0;  // offsets in the file count from here
    const TTIFFVars& Vars;
    TTiffLzwDecoder LzwDecoder = nullptr;
    bool& Aborting;
    std::function<void(int percent)> Progress;
};

// True when the strips or tiles of the picture are of a layout IETIFFReadBlocks decodes, and
// the strips the directory lists can give every row.
bool IETIFFBlocksReadable(const TTIFFVars& vars);

// Decodes every strip or tile into the picture (allocated at the picture's size) through the
// converter. A strip or tile that is missing, short or corrupt sets Aborting and ends the read;
// what was not delivered is zero.
void IETIFFReadBlocks(TTIFFBlockSource& source, TTIFFRowConverter& converter, TIEBitmap& bitmap);

}  // namespace vantrel
