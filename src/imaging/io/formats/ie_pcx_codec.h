#pragma once
// PCX pictures: reader, writer and the codec-table routines.
#include <cstdint>

#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads a PCX picture of size bytes from the stream's position (0 or less: the rest of the
// stream): 1 bit 1 plane as ie1g, every other layout as ie24RGB. A header that is not PCX (bad
// key, depth, coding, bounds or bytes per line) sets Aborting; short data leaves the missing
// rows black.
void IEReadPCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, int64_t size,
                     TIECodecProgress& progress, bool preview);

// Writes 1 bit (two colours), 4 or 8 bits (quantized) or 24 bits in three planes as
// BitsPerSample × SamplesPerPixel says, run-length coded when PcxCompression; any other total
// writes an ie1g picture in 1 bit and every other one in 24 bits.
// A side above 65535 sets Aborting and writes nothing.
void IEWritePCXStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

void IEPCXCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEPCXCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
