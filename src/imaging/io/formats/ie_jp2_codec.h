#pragma once
// JPEG 2000 files (JP2) and code streams (J2K) through OpenJPEG: reader, writer and the
// codec-table routines.
#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads a JP2 file or a code stream from the stream's position: one grey component of 1 bit as
// ie1g, anything else as ie24RGB from the top 8 bits of each sample (signed samples offset to
// unsigned; YCbCr converted here). Precision 0 or above 32, colour spaces other than grey, RGB
// and YCbCr, and undecodable data set Aborting. Preview fills the parameters only.
void IEReadJ2KStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview);

// Writes an ie24RGB or ie1g picture as a JP2 file (codeStream false) or a bare code stream:
// J2000ColorSpace 0 grey, else RGB; J2000Rate 1 lossless, r below 1 lossy at ratio 1/r;
// J2000ScalableBy 0 layer-resolution-component-position, 1 resolution-layer-component-position.
void IEWriteJ2KStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      bool codeStream);

void IEJ2KCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEJP2CodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);
void IEJ2KCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
