/*
 * Encodes a 24-bit RGB or 1-bit bitmap as JPEG 2000 through OpenJPEG, either as a JP2 file or as a
 * bare J2K code stream. IEWriteJ2KStream checks the format and settles precision and colour from
 * the parameters. It then builds an OpenJPEG image with CreateImage, copies pixels in with
 * FillSamples, derives encoder settings with EncoderParameters and hands everything to Encode. Any
 * failing step calls progress.Abort, and the OpenJPEG objects are released by their owning
 * pointers.
 */
#include <algorithm>
#include <array>

#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/formats/ie_jp2_codec.h"
#include "imaging/io/formats/ie_openjpeg_glue.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {
namespace {

// Upper bound for BitsPerSample; a requested precision is clamped to 1..16 before the image is
// built.
constexpr int kLargestPrecision = 16;

// OpenJPEG's encoder parameters from ours.
opj_cparameters_t EncoderParameters(const TIOParamsVals& params, int width, int height, bool rgb) {
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    // One quality layer with rate-driven allocation, so tcp_rates[0] below is the only target.
    parameters.cp_disto_alloc = 1;
    const double rate = params.J2000Rate;
    // A rate of 1 (or more) keeps every bit: reversible wavelet, no rate limit.
    parameters.irreversible = rate > 0 && rate < 1 ? 1 : 0;
    // A zero or negative rate is also reversible. OpenJPEG reads this field as a compression
    // ratio: a rate of 0.25 gives 1 / 0.25 = 4, a 4:1 target.
    parameters.tcp_rates[0] = parameters.irreversible ? static_cast<float>(1 / rate) : 0;
    // ScalableBy 1 orders the code stream by resolution first; any other value orders it by
    // quality layer first.
    parameters.prog_order = params.J2000ScalableBy == 1 ? OPJ_RLCP : OPJ_LRCP;
    // The multi-component colour transform applies only to three components; a grey image has one.
    parameters.tcp_mct = rgb ? 1 : 0;
    // Each resolution level halves the picture; the smallest must keep a pixel.
    while (parameters.numresolution > 1 && (1 << (parameters.numresolution - 1)) > std::min(width, height))
        --parameters.numresolution;
    // Starting from six levels, a 20×10 picture steps down twice (32 > 10, then 16 > 10) and stops
    // at four, where 8 ≤ 10.
    return parameters;
}

TOpjImage CreateImage(int width, int height, int components, int precision) {
    // Room for at most three components; opj_image_create reads only the first components entries.
    std::array<opj_image_cmptparm_t, 3> parts{};
    for (int c = 0; c < components; ++c) {
        parts[c].dx = parts[c].dy = 1;
        parts[c].w = static_cast<OPJ_UINT32>(width);
        parts[c].h = static_cast<OPJ_UINT32>(height);
        parts[c].prec = static_cast<OPJ_UINT32>(precision);
        parts[c].sgnd = 0;
    }
    TOpjImage image(opj_image_create(static_cast<OPJ_UINT32>(components), parts.data(),
                                     components == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY));
    // The image's extent comes from x1 and y1, not from the component sizes, so it is set once
    // creation succeeded; a null image is returned as is and the caller aborts on it.
    if (image) {
        image->x1 = static_cast<OPJ_UINT32>(width);
        image->y1 = static_cast<OPJ_UINT32>(height);
    }
    return image;
}

// Samples scaled from 0..255 to 0..maximum, truncated.
int32_t Scaled(int value, int32_t maximum) { return static_cast<int32_t>(value / 255.0 * maximum); }

bool FillSamples(TIEBitmap& bitmap, opj_image_t& image, int precision, TIECodecProgress& progress) {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    const bool bilevel = bitmap.GetPixelFormat() == ie1g;
    // All bits set at this precision: 8 gives 255 and 12 gives 4095, so Scaled maps 128 to 128 /
    // 255 × 4095 = 2055.
    const int32_t maximum = static_cast<int32_t>((int64_t{1} << precision) - 1);
    const bool rgb = image.numcomps == 3;
    // Progress advances by this share per row, e.g. 0.5 for a 200-row picture.
    progress.PerRow = 100.0 / height;
    for (int y = 0; y < height; ++y) {
        if (progress.Aborted()) return false;
        const uint8_t* row = bitmap.GetScanLine(y);
        // Each component's data is one row-major array; the offset is computed in size_t so width
        // × height can't overflow int.
        const size_t at = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (bilevel) {
                // Packed 1-bit rows, most significant bit first: pixel 10 is bit 5 of byte 1. The
                // 0 or 1 is stored unscaled, which suits precision 1.
                image.comps[0].data[at + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
                continue;
            }
            const TBGRPixel p = reinterpret_cast<const TBGRPixel*>(row)[x];
            if (rgb) {
                image.comps[0].data[at + x] = Scaled(p.r, maximum);
                image.comps[1].data[at + x] = Scaled(p.g, maximum);
                image.comps[2].data[at + x] = Scaled(p.b, maximum);
            } else {
                // With one component, a colour picture is reduced to grey first and then scaled.
                image.comps[0].data[at + x] = Scaled(IEGray8(p.r, p.g, p.b), maximum);
            }
        }
        progress.Report(static_cast<int>(y * progress.PerRow));
    }
    return true;
}

bool Encode(TStream& stream, opj_image_t& image, opj_cparameters_t& parameters, bool codeStream) {
    TOpjCodec codec = IEOpenJpegEncoder(codeStream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    TOpjStream output = IEOpenJpegStream(stream, false);
    // Each step runs only if the previous one succeeded; the codec and the output stream are
    // destroyed on return either way.
    return codec && output && opj_setup_encoder(codec.get(), &parameters, &image) &&
           opj_start_compress(codec.get(), &image, output.get()) && opj_encode(codec.get(), output.get()) &&
           opj_end_compress(codec.get(), output.get());
}

}  // namespace

void IEWriteJ2KStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      bool codeStream) {
    IERunCodecGuarded(progress, [&] {
        const TIEPixelFormat format = bitmap.GetPixelFormat();
        // Only 24-bit RGB and 1-bit pictures are accepted; any other format, or an empty bitmap,
        // aborts before anything is written.
        if ((format != ie24RGB && format != ie1g) || bitmap.IsEmpty()) return progress.Abort();
        if (format == ie1g) {
            // A bilevel picture is always written as one 1-bit grey component, and the caller's
            // parameters are changed to say so.
            params.BitsPerSample = 1;
            params.J2000ColorSpace = 0;
        }
        const int precision = std::clamp(params.BitsPerSample, 1, kLargestPrecision);
        // Any nonzero colour space gives three components; 0 writes a 24-bit picture as grey.
        const bool rgb = params.J2000ColorSpace != 0;
        const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
        TOpjImage image = CreateImage(width, height, rgb ? 3 : 1, precision);
        if (!image || !FillSamples(bitmap, *image, precision, progress)) return progress.Abort();
        opj_cparameters_t parameters = EncoderParameters(params, width, height, rgb);
        if (!Encode(stream, *image, parameters, codeStream)) progress.Abort();
    });
}

void IEJP2CodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    // false selects the JP2 file wrapper.
    IEWriteJ2KStream(stream, bitmap, params, progress, false);
}

void IEJ2KCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras&) {
    // true writes a bare J2K code stream.
    IEWriteJ2KStream(stream, bitmap, params, progress, true);
}

}  // namespace vantrel
