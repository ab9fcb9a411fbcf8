#pragma once
// BMP files: reader, writer and the codec-table routines.
#include <cstdint>
#include <memory>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_mask.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// Sizes of the info header: the common version and the OS/2 version 2 one.
inline constexpr uint32_t kBmpInfoHeaderSize = 40;
inline constexpr uint32_t kBmpOs2InfoHeaderSize = 64;

// Reads a BMP file (or, with noFileHeader, a bitmap starting at its info header) of size bytes
// (0 or less: the rest of the stream). 1-bit files load as ie1g (other colour pairs than black
// and white as ie24RGB), 4- and 8-bit as ie8p with NativePixelFormat else ie24RGB, the rest as
// ie24RGB; the alpha of 32-bit files goes to alphaMask unless ignoreAlpha or it is all 0 or
// all 255. Preview fills the parameters only. Data that is not a bitmap sets Aborting; short
// pixel data leaves the missing rows black.
void IEReadBMPStream(TStream& stream, TIEBitmap& bitmap, int64_t size, TIOParamsVals& params,
                     TIECodecProgress& progress, bool preview, bool noFileHeader,
                     std::unique_ptr<TIEMask>& alphaMask, bool ignoreAlpha);

// Writes the picture as a BMP file at the stream's position with the bit count chosen by
// BitsPerSample and SamplesPerPixel (32 bits for a picture with alpha), the header version of
// BmpHeaderVersion and RLE when BmpCompression asks for it. ColorMap receives the palette.
void IEWriteBMPStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      bool saveAlpha);

void IEBMPCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview);
void IEBMPCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras);

}  // namespace vantrel
