/*
 * Passes a codec-table read to the TIFF stream reader: offsets count from the stream's position, a
 * preview reads only tags, alpha is kept, and the caller's abort flag and progress reports are
 * shared.
 */
#include "imaging/io/tiff/tiff_codec.h"

#include "imaging/io/tiff/tiff_reader.h"

namespace vantrel {

void IETIFFCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras, bool preview) {
    const TTIFFReadRequest request{.TagsOnly = preview,
                                   .OffsetsFromPosition = true,
                                   .IgnoreAlpha = false,
                                   .Aborting = *progress.Aborting,
                                   .Progress = [&progress](int percent) { progress.Report(percent); }};
    IEReadTIFFStream(bitmap, stream, extras.ImageCount, params, request, extras.Mask);
}

}  // namespace vantrel
