#pragma once
#include <cstdint>
#include <vector>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/io/tiff/tiff_write_vars.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;

// Where the strips of a written picture went, offsets from the TIFF header.
struct TTIFFStrips {
    int32_t RowsPerStrip = 0;
    std::vector<uint32_t> Offsets;
    std::vector<uint32_t> ByteCounts;
    // Old-style JPEG: the whole JPEG stream.
    uint32_t JpegInterchange = 0;
    uint32_t JpegInterchangeLength = 0;
};

// Sets vars.WriteAlpha when the picture's alpha channel, not fully opaque, goes out as a fourth
// sample of RGB rows (uncompressed, LZW or PackBits); such rows are not differenced.
void IETIFFDecideAlpha(TTIFFWriteVars& vars, TIEBitmap& working);

// Writes the rows of the working picture in strips of about 512 KB of picture rows, each
// encoded with the compression of vars and started with fresh coder state. Stops at the next
// row when Aborting is set (a short write sets it).
TTIFFStrips IETIFFWriteStrips(TStream& stream, int64_t headerPosition, TIEBitmap& working, const TTIFFWriteVars& vars,
                              TIECodecProgress& progress);

// Samples per pixel of the rows IETIFFWriteStrips writes.
int32_t IETIFFOutputSamples(const TTIFFWriteVars& vars, TIEBitmap& working);

}  // namespace vantrel
