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

// How much of a picture the strips or tiles a stream holds could fill, in decoded bytes:
// uncompressed blocks count the bytes the stream holds of them; coded blocks count whole when
// any of their data is there, as how far coded data reaches is known only by decoding it.
struct TTIFFBlockData {
    int64_t FillableBytes = 0;
    int64_t PictureBytes = 0;
};

// The blocks of a picture that IETIFFBlocksReadable accepted and whose sides and block sides
// passed the picture limits, in a stream of streamSize bytes whose offsets count from
// baseOffset. Reads nothing: a block's bytes are its byte count, or the rest of the stream when
// the count is 0 or reaches past it, as the block reader takes them.
TTIFFBlockData IETIFFBlockDataInStream(const TTIFFVars& vars, int64_t streamSize, int64_t baseOffset);

// Decodes every strip or tile into the picture (allocated at the picture's size) through the
// converter. A strip or tile that is missing, short or corrupt sets Aborting and ends the read;
// what was not delivered is zero.
void IETIFFReadBlocks(TTIFFBlockSource& source, TTIFFRowConverter& converter, TIEBitmap& bitmap);

}  // namespace vantrel
