#pragma once
// GIF files: reader and writer of the block structure; the LZW coding goes through the hooks.
#include <cstdint>
#include <memory>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Reads frame GIFImageIndex into the picture (ie1g for a black and white frame, ie8p with
// NativePixelFormat, else ie24RGB) and counts the file's frames into imageCount. The frame's
// transparent pixels go into alphaMask (created when needed, reset when the frame is opaque)
// unless skipAlpha. Preview fills the parameters only. A missing frame leaves the picture and the
// frame's fields as they were; bad data sets Aborting.
void IEReadGIFStream(TStream& stream, TIEBitmap& bitmap, int32_t& imageCount, TIOParamsVals& params,
                     TIECodecProgress& progress, bool preview, std::unique_ptr<TIEMask>& alphaMask, bool skipAlpha);

// Writes the picture as a one-frame GIF of BitsPerSample bits (1..8): a quantised palette, the
// alpha channel as the last index, the comments. Without an LZW encoder, or for a picture wider
// or higher than 65535, Aborting is set; so is it on a short write.
void IEWriteGIFStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress);

void IEGIFCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEGIFCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
