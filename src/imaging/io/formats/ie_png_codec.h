#pragma once
// PNG files through libpng: reader, writer and the codec-table routines.
#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads one PNG from the stream's position. 1-bit grey loads as ie1g; 8-bit grey and palette
// images as ie8g and ie8p with NativePixelFormat; everything else as ie24RGB, 16-bit samples cut
// to 8, with the alpha (of an alpha channel or a transparency chunk) in the picture's alpha
// channel. Fills size, depth, resolution (2835 pixels per metre is 72 dpi), palette, texts and
// interlacing; Preview stops there. Bad or truncated data sets Aborting and keeps the rows read.
void IEReadPNGStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview);

// Writes the picture: bilevel at BitsPerSample 1, a palette (or grey) image at SamplesPerPixel 1,
// else RGB, with alpha from alphaMask (may be null) when it is not fully opaque. Pixel formats
// other than ie1g, ie8p, ie8g, ie16g and ie24RGB are written from an ie24RGB copy. Raises
// EInvalidGraphic "Error on creating PNG" when libpng refuses; a short write sets Aborting.
void IEWritePNGStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      const TIEMask* alphaMask);

void IEPNGCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEPNGCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
