#pragma once
#include "imaging/io/ie_codec_progress.h"

namespace vantrel {

// The TIFF row of the codec table: reads the image TIFFImageIndex of the TIFF structure at the
// stream's position (its offsets count from there) into the picture; with preview only the
// parameters. Reports the image count and the alpha samples as a mask in extras.
void IETIFFCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras, bool preview);

}  // namespace vantrel
