#pragma once
// Portable anymaps ("P1" to "P6"): reader, writer and the codec-table routines.
#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads a bitmap (ie1g), greymap or pixmap (ie24RGB; ieRGB48 for 16-bit pixmaps with
// NativePixelFormat). Header comments go to PnmComments. A missing or non-positive size, an
// unknown magic or a maximum of 0 or above 65535 sets Aborting; samples above the maximum are
// taken as the maximum. Data that ends early keeps the rows it delivered, leaves the others
// black, is noted as cut short and sets Aborting; a large picture that the data left could not
// nearly fill is refused, with Aborting set, before it is allocated.
void IEReadPNMStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview);

// Writes "P4" for bilevel pictures or BitsPerSample 1, "P5" for one 8-bit sample, "P6" with a
// maximum of 65535 for 16 bits per sample or ieRGB48 pictures, else "P6" with 255.
void IEWritePNMStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

void IEPNMCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEPNMCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
