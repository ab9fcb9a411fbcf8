/*
 * Reads a camera raw picture in stages. The metadata is read first and the stream rewound. The
 * decoder then identifies the file and fills the size and camera fields, and only a full read
 * unpacks, develops and tones the pixels. The embedded-thumbnail path runs this same reader again
 * as a preview, with RAWGetExifThumbnail cleared for that call. Failures are signalled through the
 * progress object's abort rather than by raising.
 */
#include "imaging/io/formats/camera_raw.h"

#include <cmath>
#include <strings.h>

#include "imaging/io/formats/ciff_heap.h"
#include "imaging/io/formats/raw_decoder.h"
#include "imaging/io/formats/raw_development.h"
#include "imaging/io/formats/raw_unrotate.h"
#include "imaging/io/ie_length_units.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_exif_block.h"
#include "imaging/model/ie_globals.h"
#include "imaging/proc/ie_grey_filters.h"
#include "imaging/model/saturated_int.h"
#include "platform/picture_limits.h"
#include "platform/read_warnings.h"

namespace vantrel {
namespace {

constexpr int kResolutionUnitCentimetre = 3;

TIEBitmap* UsableThumbnail(const TIOParamsVals& params) {
    TIEBitmap* thumbnail = params.EXIFThumbnail();
    return thumbnail != nullptr && !thumbnail->IsEmpty() ? thumbnail : nullptr;
}

// The embedded thumbnail in place of the picture: read with preview, which fills it; false
// when the file has none.
bool TakeEmbeddedThumbnail(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    // Emptied first so that a thumbnail left from an earlier read cannot pass for this file's.
    if (TIEBitmap* old = params.EXIFThumbnail()) old->FreeImage(true);
    // Cleared for the nested read, which would otherwise take this path again; the flag is
    // restored on both the normal and the raising exit.
    params.RAWGetExifThumbnail = false;
    const int64_t start = stream.Position();
    try {
        IEReadRAWStream(stream, bitmap, params, progress, true);
    } catch (...) {
        params.RAWGetExifThumbnail = true;
        throw;
    }
    params.RAWGetExifThumbnail = true;
    if (TIEBitmap* thumbnail = UsableThumbnail(params)) {
        bitmap.Assign(*thumbnail);
        return true;
    }
    // Rewound so that the full decode that follows reads the file from where this attempt began.
    stream.SetPosition(start);
    return false;
}

// The Exif block of a raw built on TIFF, else the CIFF heap of a Canon file.
void ReadMetadata(TStream& stream, TIOParamsVals& params) {
    const int64_t start = stream.Position();
    // The offset is relative to start. A negative value means there is no TIFF header, which sends
    // the file to the CIFF reader.
    const int64_t tiffHeader = IEFindTIFFHeaderInStream(stream);
    if (tiffHeader >= 0) {
        stream.SetPosition(start + tiffHeader);
        IELoadExifFromTIFFStream(stream, params);
        // A resolution given per centimetre is scaled to dots per inch; any other unit is taken as
        // inches already.
        const double factor = params.EXIFResolutionUnit == kResolutionUnitCentimetre ? kCentimetresPerInch : 1.0;
        params.SetDpiX(SaturatedTrunc(params.EXIFXResolution * factor));
        params.SetDpiY(SaturatedTrunc(params.EXIFYResolution * factor));
    } else {
        IEReadCIFFMetadata(stream, params);
    }
    stream.SetPosition(start);
}

TIERawOptions OptionsOf(const TIOParamsVals& params) {
    TIERawOptions options;
    options.HalfSize = params.RAWHalfSize;
    options.FourColorRGB = params.RAWFourColorRGB;
    options.UseAutoWB = params.RAWUseAutoWB;
    options.UseCameraWB = params.RAWUseCameraWB;
    options.RedScale = static_cast<float>(params.RAWRedScale);
    options.BlueScale = static_cast<float>(params.RAWBlueScale);
    return options;
}

void FillIdentity(const TIERawIdentity& identity, TIOParamsVals& params) {
    params.RAWCamera = identity.Make + " " + identity.Model + " " + identity.Model2;
    // Runs after ReadMetadata, so the default resolution replaces the one taken from the Exif
    // block.
    params.SetDpiX(IEDefaultResolution().X);
    params.SetDpiY(IEDefaultResolution().Y);
    params.ColorMap.clear();
    params.ColorMapCount = 0;
    // Two pixels fewer than identified in each direction, never below zero: a width of 1 gives 0.
    params.Width = std::max(identity.Width - 2, 0);
    params.Height = std::max(identity.Height - 2, 0);
}

// Magnification of a non-square sensor pixel: rows repeat for a pixel taller than wide.
int Magnification(double aspect) {
    // Rounds to the nearest whole factor: 1.6 gives 2 and 1.4 gives 1. An aspect of 1 or less,
    // infinity or NaN gives 1.
    return aspect > 1.0 && std::isfinite(aspect) ? static_cast<int>(std::lround(aspect)) : 1;
}

TIERawTone ToneOf(const TIOParamsVals& params, const TIERawIdentity& identity) {
    TIERawTone tone;
    tone.Gamma = static_cast<float>(params.RAWGamma);
    tone.Brightness = static_cast<float>(params.RAWBrightness);
    // Half brightness leaves room for the thumbnail's histogram to be matched afterwards.
    if (params.RAWThumbnailAdjust && UsableThumbnail(params)) tone.Brightness = 0.5f;
    tone.HalfPercentClip = strcasecmp(identity.Make.c_str(), "FUJIFILM") == 0;
    tone.SixteenBit = params.NativePixelFormat;
    tone.XMag = std::max(Magnification(identity.PixelAspect), 1);
    // The other axis uses the inverse aspect. An aspect of 0.5 gives XMag 1 and YMag 2, an aspect
    // of 2 gives XMag 2 and YMag 1, and a zero or negative aspect gives 1 for both.
    tone.YMag = identity.PixelAspect > 0 ? std::max(Magnification(1.0 / identity.PixelAspect), 1) : 1;
    return tone;
}

// The sizes LibRaw allocates for unpacking and developing, checked before it does.
bool DecoderSizesAllowed(const TIERawIdentity& identity) {
    // The raw frame at 16 bits per pixel and the developed image at 64, both measured against the
    // picture limits.
    return PictureBytes(identity.RawWidth, identity.RawHeight, 16) &&
           PictureBytes(identity.ImageWidth, identity.ImageHeight, 64);
}

void FailDecode(TIEBitmap& bitmap, TIECodecProgress& progress) {
    bitmap.FreeImage(true);
    progress.Abort();
}

// Unpacks, develops and tones the picture into bitmap.
void DecodePicture(TIERawDecoder& decoder, const TIERawTone& tone, TIEBitmap& bitmap, TIOParamsVals& params,
                   TIECodecProgress& progress) {
    // Refused before Develop allocates anything, leaving an empty bitmap and an aborted progress.
    if (!DecoderSizesAllowed(decoder.Identity())) return FailDecode(bitmap, progress);
    const bool developed = decoder.Develop([&](int percent) {
        progress.Report(percent);
        // Returning the abort state lets a cancel stop development part way; Develop then answers
        // false.
        return progress.Aborted();
    });
    if (!developed) {
        NoteReadRefusal(decoder.FailureText());
        return FailDecode(bitmap, progress);
    }
    progress.Report(85);
    params.BitsPerSample = tone.SixteenBit ? 16 : 8;
    params.SamplesPerPixel = 3;
    TIERawImage image = decoder.Image();
    if (!IEDevelopRawImage(image, tone, bitmap)) return FailDecode(bitmap, progress);
    progress.Report(90);
    // Only a sensor laid out at 45 degrees needs turning back, and a failure there also empties
    // the bitmap.
    if (image.Rotated45 && !IEUnrotateRaw45(bitmap)) return FailDecode(bitmap, progress);
    if (params.RAWThumbnailAdjust) {
        TIEBitmap* thumbnail = UsableThumbnail(params);
        // Histogram matching takes only a 24-bit RGB thumbnail; other formats leave the developed
        // tones as they are.
        if (thumbnail != nullptr && thumbnail->GetPixelFormat() == ie24RGB) IEMatchHistogram(*thumbnail, bitmap);
    }
}

}  // namespace

void IEReadRAWStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview) {
    // A preview leaves the picture alone, so it never takes the thumbnail in its place.
    if (!preview && params.RAWGetExifThumbnail && TakeEmbeddedThumbnail(stream, bitmap, params, progress)) return;
    ReadMetadata(stream, params);
    TIERawDecoder decoder(stream, OptionsOf(params));
    // An unrecognised file leaves the bitmap untouched, while the metadata read above stays in
    // params.
    if (!decoder.Identify()) {
        NoteReadRefusal(decoder.FailureText());
        progress.Abort();
        return;
    }
    const TIERawIdentity identity = decoder.Identity();
    FillIdentity(identity, params);
    if (!preview) DecodePicture(decoder, ToneOf(params, identity), bitmap, params, progress);
    if (!progress.Aborted()) progress.Report(100);
}

bool IEIsRAWStream(TStream& stream) {
    const int64_t start = stream.Position();
    bool identified = false;
    // Only exceptions derived from std::exception count as not recognised.
    try {
        TIERawDecoder decoder(stream, {});
        identified = decoder.Identify();
    } catch (const std::exception&) {
        identified = false;
    }
    stream.SetPosition(start);
    return identified;
}

void IERAWCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras& extras, bool preview) {
    IEReadRAWStream(stream, bitmap, params, progress, preview);
    // One image is declared only for a read that did not abort.
    if (!progress.Aborted()) extras.ImageCount = 1;
}

}  // namespace vantrel
