#pragma once
// Headerless pixel data read into a picture the caller has sized and given a pixel format.
#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Skips RawHeaderSize bytes, then fills the picture's rows from the top: interleaved rows
// aligned to RawRowAlign bits, or with RawPlanar (ie24RGB, ieCMYK, ieRGB48) one plane per
// channel. Colour samples come red first unless RawChannelsBGR. Data the stream does not hold
// reads as zeros.
void IEReadRawPixels(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

void IERawPixelsCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                          TIECodecExtras& extras, bool preview);

}  // namespace vantrel
