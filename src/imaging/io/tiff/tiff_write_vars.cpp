/*
 * Prepares TIFF writing in two steps that must run in this order. IETIFFWorkingBitmap first
 * chooses a bitmap whose pixel format the row writer handles, converting a copy when needed.
 * IETIFFFitWriteVars then reconciles the requested samples, bit depth, photometric interpretation,
 * and compression with that working bitmap. The TTIFFWriteVars it returns, including a palette
 * quantizer, drive IETIFFDecideAlpha and the strip writer.
 */
#include "imaging/io/tiff/tiff_write_vars.h"

#include <algorithm>

#include "imaging/io/io_params_vals.h"
#include "imaging/io/tiff/tiff_row_decoder.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_quantizer.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {

namespace {

constexpr int32_t kHorizontalDifferencing = 2;

bool IsBilevelOutput(const TIOParamsVals& params) { return params.BitsPerSample == 1 && params.SamplesPerPixel == 1; }

// The conversion is applied to a copy; the caller's bitmap keeps its format.
std::unique_ptr<TIEBitmap> ConvertedCopy(TIEBitmap& bitmap, TIEPixelFormat format) {
    auto copy = std::make_unique<TIEBitmap>();
    copy->Assign(bitmap);
    copy->SetPixelFormat(format);
    return copy;
}

int32_t PhotometricStateOf(int32_t photometric, TTIFFWriteVars& vars) {
    switch (photometric) {
        case ioTIFF_WHITEISZERO:
        case ioTIFF_BLACKISZERO: return 1;
        case ioTIFF_RGBPALETTE: return 3;
        // CMYK forces four samples whatever was requested.
        case ioTIFF_CMYK: vars.SamplesPerPixel = 4; return 5;
        case ioTIFF_CIELAB: return 7;
        default: return 2;
    }
}

void ChooseCompression(uint8_t compression, const TIOParamsVals& params, TTIFFWriteVars& vars) {
    switch (compression) {
        case ioTIFF_CCITT1D: vars.CompressionTag = tcModifiedHuffman; break;
        case ioTIFF_G3FAX1D: vars.CompressionTag = tcGroup3; break;
        case ioTIFF_G3FAX2D:
            vars.CompressionTag = tcGroup3;
            vars.TwoDimensional = true;
            break;
        case ioTIFF_G4FAX: vars.CompressionTag = tcGroup4; break;
        case ioTIFF_LZW:
            // Uses the caller's LZW hook if one is given, otherwise the built-in hook. When both
            // are null, the output falls back to uncompressed rows with no differencing.
            vars.LzwEncoder = params.TIFFLZWCompress != nullptr ? params.TIFFLZWCompress : TiffLzwEncodeHook;
            vars.CompressionTag = vars.LzwEncoder != nullptr ? tcLzw : tcNone;
            vars.Predictor = vars.LzwEncoder != nullptr ? kHorizontalDifferencing : 1;
            break;
        case ioTIFF_PACKBITS: vars.CompressionTag = tcPackBits; break;
        // JPEG codes also land here as uncompressed; ChooseJpeg replaces that only for 24-bit RGB
        // pictures.
        default: vars.CompressionTag = tcNone; break;
    }
}

// JPEG data of a colour picture: one strip holding a whole JPEG stream (old-style: the stream
// as interchange format, the strip from its first scan); the photometric interpretation
// follows the JPEG colour space (YCbCrK pictures are written as RGB).
void ChooseJpeg(const TIOParamsVals& params, uint16_t tag, TTIFFWriteVars& vars) {
    constexpr int32_t kStates[] = {2, 1, 6, 5, 2};
    // Colour spaces past YCbCrK fall back to YCbCr; the state is then looked up in kStates by that
    // space.
    const uint8_t space = params.TIFFJPEGColorSpace <= ioJPEG_YCbCrK ? params.TIFFJPEGColorSpace : uint8_t{ioJPEG_YCbCr};
    vars.CompressionTag = tag;
    vars.JPEGColorSpace = space == ioJPEG_YCbCrK ? uint8_t{ioJPEG_RGB} : space;
    vars.JPEGQuality = params.TIFFJPEGQuality;
    vars.PhotometricState = kStates[space];
    vars.BitsPerSample = 8;
    vars.Predictor = 1;
}

}  // namespace

TTIFFWriteVars::TTIFFWriteVars() = default;
TTIFFWriteVars::~TTIFFWriteVars() = default;
TTIFFWriteVars::TTIFFWriteVars(TTIFFWriteVars&&) noexcept = default;
TTIFFWriteVars& TTIFFWriteVars::operator=(TTIFFWriteVars&&) noexcept = default;

// Returns either the caller's bitmap or the converted copy now held by copy, which must outlive
// the returned reference.
TIEBitmap& IETIFFWorkingBitmap(TIEBitmap& bitmap, const TIOParamsVals& params, std::unique_ptr<TIEBitmap>& copy) {
    const bool bilevelOutput = IsBilevelOutput(params);
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // Float grey and CIELab pictures have no row writer of their own; grey and palette rows
    // are written as they are only as one sample per pixel.
    const bool oneSampleFormat = format == ie8g || format == ie16g || format == ie8p;
    // Without bilevel output, 1-bit, float, and CIELab pictures, and grey or palette pictures
    // asked for more than one sample, are written from a 24-bit RGB copy.
    if (!bilevelOutput && (format == ie1g || format == ie32f || format == ieCIELab ||
                           (oneSampleFormat && params.SamplesPerPixel != 1))) {
        copy = ConvertedCopy(bitmap, ie24RGB);
    } else if (bilevelOutput && format != ie1g) {
        TBGRPixel dark, light;
        // Bilevel output first tries a two-colour reduction; a plain conversion to 1-bit is the
        // fallback when that returns nothing.
        copy = IEConvertToTwoColorBitmap(bitmap, dark, light);
        if (!copy) copy = ConvertedCopy(bitmap, ie1g);
    }
    return copy ? *copy : bitmap;
}

TTIFFWriteVars IETIFFFitWriteVars(TIEBitmap& working, const TIOParamsVals& params) {
    TTIFFWriteVars vars;
    vars.BitsPerSample = params.BitsPerSample;
    vars.SamplesPerPixel = params.SamplesPerPixel;
    int32_t photometric = params.TIFFPhotometric;
    uint8_t compression = params.TIFFCompression;
    const TIEPixelFormat format = working.GetPixelFormat();
    // One-sample output at 2 to 8 or 16 bits is quantized. The map holds 2^bits entries, at most
    // 256, so 4 bits gives 16 and 16 bits gives 256. Such output keeps only LZW or PackBits and
    // otherwise goes out uncompressed, which drops fax and JPEG.
    if (vars.SamplesPerPixel == 1 && ((vars.BitsPerSample >= 2 && vars.BitsPerSample <= 8) || vars.BitsPerSample == 16)) {
        vars.ColorMap.assign(size_t(std::min(1 << std::min(vars.BitsPerSample, 8), 256)), TBGRPixel{});
        vars.Quantizer = std::make_unique<TIEQuantizer>(working, vars.ColorMap, static_cast<int>(vars.ColorMap.size()));
        if (compression != ioTIFF_LZW && compression != ioTIFF_PACKBITS) compression = ioTIFF_UNCOMPRESSED;
        if (working.IsGrayScale()) {
            photometric = ioTIFF_BLACKISZERO;
        } else {
            photometric = ioTIFF_RGBPALETTE;
            // Palette indices are at most 8 bits wide, so a 16-bit request shrinks to 8.
            if (vars.BitsPerSample == 16) vars.BitsPerSample = 8;
        }
    }
    if (photometric == ioTIFF_RGBPALETTE && vars.SamplesPerPixel > 1) photometric = ioTIFF_RGB;
    // Multi-sample output deeper than 8 bits becomes 8-bit RGB; only RGB48 pictures keep 16 bits,
    // set just below.
    if (vars.BitsPerSample > 8 && vars.SamplesPerPixel != 1) {
        vars.SamplesPerPixel = 3;
        vars.BitsPerSample = 8;
        photometric = ioTIFF_RGB;
    }
    if ((photometric == ioTIFF_WHITEISZERO || photometric == ioTIFF_BLACKISZERO) && vars.BitsPerSample == 8 &&
        vars.SamplesPerPixel == 3) {
        photometric = ioTIFF_RGB;
    }
    if (photometric == ioTIFF_RGB && vars.SamplesPerPixel == 1 && vars.BitsPerSample == 1) photometric = ioTIFF_BLACKISZERO;
    if (photometric == ioTIFF_YCBCR && compression != ioTIFF_JPEG) photometric = ioTIFF_RGB;
    // RGB is written with at most three colour samples; alpha is added separately by
    // IETIFFDecideAlpha.
    if (photometric == ioTIFF_RGB && vars.SamplesPerPixel > 3) vars.SamplesPerPixel = 3;
    // RGB48 and CMYK pictures override every earlier choice with their own layout.
    if (format == ieRGB48) {
        vars.SamplesPerPixel = 3;
        vars.BitsPerSample = 16;
        photometric = ioTIFF_RGB;
    } else if (format == ieCMYK) {
        vars.SamplesPerPixel = 4;
        vars.BitsPerSample = 8;
        photometric = ioTIFF_CMYK;
    }
    vars.PhotometricState = PhotometricStateOf(photometric, vars);
    ChooseCompression(compression, params, vars);
    if ((compression == ioTIFF_JPEG || compression == ioTIFF_OLDJPEG) && format == ie24RGB) {
        // ChooseJpeg overrides the photometric state and bit depth set above.
        ChooseJpeg(params, compression == ioTIFF_JPEG ? tcJpeg : tcOldJpeg, vars);
    }
    vars.FillOrder = params.TIFFFillOrder;
    const bool fax = vars.CompressionTag == tcModifiedHuffman || vars.CompressionTag == tcGroup3 ||
                     vars.CompressionTag == tcGroup4;
    // Fax coding takes only 1-bit pictures; anything else is written uncompressed.
    if (fax && format != ie1g) vars.CompressionTag = tcNone;
    // The fax coders take set bits as black: the rows go out inverted, as WhiteIsZero.
    if (fax && format == ie1g) vars.PhotometricState = 0;
    const bool differenced = vars.BitsPerSample == 8 && vars.SamplesPerPixel == 3 && vars.PhotometricState == 2 &&
                             !working.HasAlphaChannel();
    // Differencing, which only the LZW choice turns on, is kept only for 8-bit three-sample RGB
    // without an alpha channel. For example, 16-bit grey with LZW ends up with predictor 1.
    if (!differenced) vars.Predictor = 1;
    return vars;
}

}  // namespace vantrel
