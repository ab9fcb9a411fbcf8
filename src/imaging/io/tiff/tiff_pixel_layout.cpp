/*
 * Chooses how the samples of a TIFF directory become pixels: the picture format, what the samples
 * mean, whether they are inverted, and which sample holds alpha. It can also return nothing when
 * the combination is not decoded. IETIFFPixelLayout first refuses unsupported bit depths and fax
 * data that is not 1-bit single-sample. It then branches on the photometric interpretation, and
 * the two helpers build the grey and bilevel cases.
 */
#include "imaging/io/tiff/tiff_pixel_layout.h"

#include "imaging/io/tiff/tiff_row_decoder.h"

namespace vantrel {

namespace {

// Grey pictures become ie24RGB, except with native: a single 8-bit or 16-bit sample keeps ie8g or
// ie16g. Any second sample is taken as the alpha index, and WhiteIsZero marks the samples as
// inverted.
TTIFFPixelLayout GreyLayout(const TTIFFVars& vars, bool native) {
    TTIFFPixelLayout layout{ie24RGB, TTIFFSampleKind::Grey, vars.Photometric == tpWhiteIsZero, -1};
    if (vars.SamplesPerPixel >= 2) layout.AlphaSample = 1;
    if (native && vars.SamplesPerPixel == 1 && vars.BitsPerSample == 8) layout.Format = ie8g;
    if (native && vars.SamplesPerPixel == 1 && vars.BitsPerSample == 16) layout.Format = ie16g;
    return layout;
}

// Bilevel rows come inverted from raw and LZW data stored WhiteIsZero, and from fax data
// stored BlackIsZero (the fax decoders set white bits).
TTIFFPixelLayout BilevelLayout(const TTIFFVars& vars) {
    const bool fax = IETIFFFaxCompression(vars.Compression);
    // The two stored senses cancel out. Uncompressed WhiteIsZero gives true, Group 4 BlackIsZero
    // gives true, and Group 4 WhiteIsZero gives false.
    const bool inverted = vars.Photometric == tpWhiteIsZero ? !fax : fax;
    return TTIFFPixelLayout{ie1g, TTIFFSampleKind::Bilevel, inverted, -1};
}

}  // namespace

std::optional<TTIFFPixelLayout> IETIFFPixelLayout(const TTIFFVars& vars, bool native) {
    const int32_t bits = vars.BitsPerSample;
    const int32_t samples = vars.SamplesPerPixel;
    const bool byteOrWord = bits == 8 || bits == 16;
    // Accepted depths are 1 to 8 bits and exactly 16, so 4 or 16 pass while 12 or 32 return
    // nothing. The sample count is also capped at kTIFFMaxSamplesPerPixel.
    if (samples < 1 || samples > kTIFFMaxSamplesPerPixel || bits < 1 || bits > 16 || (bits > 8 && bits != 16)) return std::nullopt;
    // Fax decoders produce only one-bit single-sample rows, so anything else under a fax
    // compression is refused.
    if (IETIFFFaxCompression(vars.Compression) && (samples != 1 || bits != 1)) return std::nullopt;
    switch (vars.Photometric) {
        case tpWhiteIsZero:
        case tpBlackIsZero:
            if (samples == 1 && bits == 1) return BilevelLayout(vars);
            return GreyLayout(vars, native);
        case tpRgb:
            // A lone 16-bit RGB sample is read as a packed 5-5-5 word, not as three channels.
            if (samples == 1 && bits == 16) return TTIFFPixelLayout{ie24RGB, TTIFFSampleKind::Rgb555, false, -1};
            if (samples < 3) return std::nullopt;
            // ieRGB48 is kept only for native pictures with exactly three 16-bit samples. A fourth
            // sample becomes the alpha index 3.
            return TTIFFPixelLayout{native && bits == 16 && samples == 3 ? ieRGB48 : ie24RGB, TTIFFSampleKind::Rgb,
                                    false, samples >= 4 ? 3 : -1};
        case tpPalette:
            if (bits > 8) return std::nullopt;
            // Palette indices wider than 8 bits are refused above. The ie8p format needs one 8-bit
            // index and native, and a second sample is taken as alpha.
            return TTIFFPixelLayout{native && bits == 8 && samples == 1 ? ie8p : ie24RGB, TTIFFSampleKind::Palette,
                                    false, samples >= 2 ? 1 : -1};
        case tpCmyk:
            // CMYK needs at least four samples of 8 or 16 bits, and CIELab needs three 8-bit
            // samples.
            if (samples < 4 || !byteOrWord) return std::nullopt;
            return TTIFFPixelLayout{native ? ieCMYK : ie24RGB, TTIFFSampleKind::Cmyk, false, -1};
        case tpCieLab:
            if (samples < 3 || bits != 8) return std::nullopt;
            return TTIFFPixelLayout{ie24RGB, TTIFFSampleKind::CieLab, false, -1};
        default:
            return std::nullopt;
    }
}

}  // namespace vantrel
