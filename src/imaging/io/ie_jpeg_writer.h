#pragma once
#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Writes the picture (ie24RGB; ie1g is written from a 24-bit copy) as a JPEG stream at the
// stream's position with the JPEG options of the parameters: colour space, quality (baseline
// tables), DCT method, optimised Huffman tables, smoothing, progressive, the resolution in
// dots per inch (the library default when 0) and the markers of JPEGMarkerList sorted by code,
// APP14 left out (the library writes its own Adobe marker for CMYK). An empty picture, a
// library error or a short write sets Aborting; no exception crosses libjpeg. CMYK samples are
// stored as JPEG files keep them (255 = no ink), or with inkAmounts as TIFF keeps them.
void IEWriteJPEGStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                       bool inkAmounts = false);

// The JPEG writer row of the codec table.
void IEJPEGCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      TIECodecExtras& extras);

}  // namespace vantrel
