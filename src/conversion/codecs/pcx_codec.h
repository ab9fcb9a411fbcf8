#pragma once
#include <cstdint>

#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// Reads a ZSoft PCX picture of size bytes from the stream's position: 1-bit, 2- and 4-bit
// packed, 8-bit with the 256-colour palette at the end, 24-bit in three planes or up to 16
// colours in two to four bit planes. False for a header it does not know, sizes that disagree, a plane and bit
// combination it cannot decode, or a file too short for its header and palette.
bool ReadPcxStream(TStream& stream, TBitmap& bitmap, int64_t size, bool infoOnly);

// Writes the bitmap as an 8-bit colour-mapped PCX with a median-cut palette of up to 256
// colours, run-length coded when PcxCompression is set. False when the stream took fewer
// bytes than written.
bool WritePcxStream(TStream& stream, TBitmap& bitmap, TIParams& params);

}  // namespace vantrel
