#pragma once
#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads the camera raw file that starts at the stream's position: its metadata (the Exif of a
// TIFF-based raw, else the CIFF heap of a Canon CRW), then LibRaw's identification and
// development, then the white point, tone curve and pixel format the RAW options ask for.
// With preview only the parameters are filled. With RAWGetExifThumbnail (and no preview) an
// embedded thumbnail, when the file has one, is the picture and nothing is decoded. A file
// LibRaw does not recognise sets Aborting and leaves bitmap untouched; a decode that fails or
// is cancelled, or a size beyond the picture limits, sets Aborting and leaves bitmap empty.
// Stream errors raise.
void IEReadRAWStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview);
// True when LibRaw recognises the stream's content as a camera raw file; the position is kept.
bool IEIsRAWStream(TStream& stream);
// The codec table's reader.
void IERAWCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);

}  // namespace vantrel
