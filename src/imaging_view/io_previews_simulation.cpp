/*
 * Maps a preview page and the parameters it was encoded with to the colour reduction shown for it.
 * TIFF looks at the photometric first; GIF, PNG and Targa keep a palette up to 256 colours, while
 * BMP and PCX reduce without one; other formats get none.
 */
#include "imaging_view/io_previews_simulation.h"

#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_utils_bits.h"

namespace vantrel {
namespace {

constexpr int32_t kMaxPaletteColors = 256;

TIOPreviewsSimulation PaletteOrNone(int32_t colors) {
    // Colour counts above 256 cannot be held in a palette, so the picture is shown unreduced.
    if (colors > kMaxPaletteColors) return {iprDropPalette, 0};
    return {iprPalette, colors};
}

TIOPreviewsSimulation TiffSimulation(const TIOParamsVals& params) {
    const bool grey = params.TIFFPhotometric == ioTIFF_WHITEISZERO || params.TIFFPhotometric == ioTIFF_BLACKISZERO;
    // Single-sample 8-bit grey is tested before the palette rule.
    if (grey && params.SamplesPerPixel == 1 && params.BitsPerSample == 8) return {iprGray, 0};
    // Photometrics from CMYK upward get no simulation.
    if (params.TIFFPhotometric >= ioTIFF_CMYK) return {};
    return PaletteOrNone(IEBitsToColorCount(params.BitsPerSample, params.SamplesPerPixel));
}

}  // namespace

TIOPreviewsSimulation PreviewSimulation(TIOPreviewsPage page, const TIOParamsVals& params) {
    const int32_t colors = IEBitsToColorCount(params.BitsPerSample, params.SamplesPerPixel);
    switch (PreviewsPageFormat(page)) {
        case iepTIFF: return TiffSimulation(params);
        case iepGIF:
        case iepPNG:
        case iepTGA: return PaletteOrNone(colors);
        case iepBMP:
        case iepPCX:
            // Beyond 256 colours BMP and PCX give no reduction.
            if (colors <= kMaxPaletteColors) return {iprReduce, colors};
            return {};
        default: return {};
    }
}

}  // namespace vantrel
