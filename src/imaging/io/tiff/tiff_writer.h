#pragma once
#include <cstdint>

#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Writes the picture (none: only the metadata tags) as a little-endian TIFF image at the
// stream's position with the TIFF options of the parameters; answers the number of images in
// the file afterwards. A new file (append false) gets its header at the stream's position and
// offsets from there. With append the stream holds a TIFF file from its position: the image is
// inserted before image TIFFImageIndex (at the end when beyond the last); a file that does not
// start with "II" sets Aborting and answers 0. A short write sets Aborting; the directory is
// still written.
int32_t IEWriteTIFFStream(TStream& stream, bool append, TIEBitmap* bitmap, TIECodecProgress& progress,
                          TIOParamsVals& params);

// The TIFF writer row of the codec table.
void IETIFFCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      TIECodecExtras& extras);

}  // namespace vantrel
