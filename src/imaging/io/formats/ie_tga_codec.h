#pragma once
// Truevision Targa pictures: reader, writer and the codec-table routines.
#include <memory>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads a Targa picture (colour-mapped, true-colour or grey, raw or run-length, with the 2.0
// extension area) as ie1g (depth 1) or ie24RGB; alpha of 32-bit pixels or colour maps goes to
// alphaMask unless ignoreAlpha or no pixel has any. An unknown image type or depth or an empty
// size sets Aborting; short data leaves the missing pixels black.
void IEReadTGAStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview, std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha);

// Writes 4 or 8 bits (SamplesPerPixel 1 and BitsPerSample; 1 bit as uncompressed 8-bit grey
// of 0 and 255), 32 bits for a picture with a
// mask that is not fully opaque, else 24 bits; run-length coded at 8 and 24 bits when
// TGACompressed. The extension area and the 2.0 footer always follow.
// A side above 65535 sets Aborting and writes nothing.
void IEWriteTGAStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIEMask* alphaMask,
                      TIECodecProgress& progress);

void IETGACodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IETGACodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
