#pragma once
#include <cstdint>

#include "imaging/io/ie_codec_progress.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// What a JPEG read delivers besides the pixels.
struct TIEJpegReadSwitches {
    // Parameters only; the picture is left alone.
    bool Preview = false;
    // The components as stored, without colour conversion (TIFF data whose photometric
    // interpretation is RGB, or grey with an extra sample): three are taken as R, G, B; four are
    // delivered as they are in the samples of a CMYK picture (with NativePixelFormat and without
    // InvertCMYK); two in the bytes of an ie16g picture (with NativePixelFormat only).
    bool RawYCbCr = false;
    // IPTC (APP13) and XMP (APP1) into the parameters.
    bool ReadMetadata = true;
    // CMYK samples are complemented before conversion (files that store ink, not its absence).
    bool InvertCMYK = false;
    // An ICC profile from the APP2 chunks into the input profile first.
    bool ReadICC = true;
    // Rows to deliver; -1 for all.
    int32_t LinesToRead = -1;
};

// Reads the JPEG stream that starts within the first 100 bytes from the stream's position into
// the picture and the parameters: size, colour space, resolution, scale, progressive flag,
// warnings and the APPn and COM markers (the first APP0 left out). tablesStream, when given,
// holds a tables-only JPEG stream read first (TIFF's JPEG tables). The picture is ie24RGB, or
// with NativePixelFormat ie8g for grey and ieCMYK for CMYK data. Failures, a stream without a
// JPEG start or with too few rows included, set the progress record's Aborting; no exception
// crosses libjpeg.
void IEReadJPEGStream(TStream& stream, TStream* tablesStream, TIEBitmap& bitmap, TIOParamsVals& params,
                      TIECodecProgress& progress, const TIEJpegReadSwitches& switches);

// Bytes from the stream's position to just after the EOI marker (or to the stream's end); the
// position is restored. A segment length below 2 ends the scan there.
int64_t IEGetJPEGStreamLength(TStream& stream);

// Collects the "ICC_PROFILE" APP2 chunks from the stream's position into the input profile when
// every chunk up to the count is there; chunks numbered 0 or beyond their count are ignored.
// The position is restored.
void IEReadJPEGICCProfile(TStream& stream, TIOParamsVals& params);

// The JPEG row of the codec table.
void IEJPEGCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras, bool preview);

}  // namespace vantrel
