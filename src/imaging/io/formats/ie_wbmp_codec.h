#pragma once
// Wireless bitmaps (type 0): reader, writer and the codec-table routines.
#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads a WBMP as ie1g. Another type or fixed header, an empty size, a size beyond the picture
// limits or data that does not hold one row set Aborting and leave the parameters alone;
// rows the data does not cover stay black.
void IEReadWBMPStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool preview,
                      TIECodecProgress& progress);

// Writes the picture as ie1g, reduced to at most 255 × 255 with its aspect ratio kept; a short
// write sets Aborting.
void IEWriteWBMPStream(TStream& stream, TIEBitmap& bitmap, TIECodecProgress& progress);

void IEWBMPCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras, bool preview);
void IEWBMPCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      TIECodecExtras& extras);

}  // namespace vantrel
