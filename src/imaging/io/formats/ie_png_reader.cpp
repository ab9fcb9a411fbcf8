/*
 * Decodes a PNG through libpng into a TIEBitmap and its parameters. Inside the codec guard,
 * RunPngRead supplies a session with the header read; a TPngLayout is filled from it, texts are
 * read and row transformations requested before png_read_update_info, after which channel count
 * and row size reflect the transformed rows. Parameters are then recorded; a preview stops there,
 * otherwise the picture is allocated to match those rows and read pass by pass. A failed session
 * aborts the progress.
 */
#include <cmath>

#include "coding/png_read_session.h"
#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/formats/ie_png_codec.h"
#include "imaging/io/ie_length_units.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {
namespace {

// What the header says and how the rows arrive after the transformations.
struct TPngLayout {
    int Width = 0;
    int Height = 0;
    // Header bit depth before transformations; stored as BitsPerSample.
    int Depth = 0;
    int ColorType = 0;
    bool Native = false;  // 8-bit grey or palette rows taken as they are
    // 7 for Adam7 interlacing, else 1.
    int Passes = 1;
    int Channels = 0;     // of the transformed rows
};

// Pixels per metre to dpi: per centimetre times centimetres per inch, rounded; 2835 gives 28.35 ×
// 2.54 ≈ 72.0, so 72. Zero falls back.
int32_t DpiOf(png_uint_32 pixelsPerMetre, int32_t fallback) {
    const auto dpi = static_cast<int32_t>(std::nearbyint(pixelsPerMetre / 100.0 * kCentimetresPerInch));
    return dpi != 0 ? dpi : fallback;
}

// A null key or text becomes empty; values take text_length bytes.
void ReadTexts(const TPngReadSession& s, TIOParamsVals& params) {
    params.PNGTextKeys.Clear();
    params.PNGTextValues.Clear();
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(s.Png, s.Info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        params.PNGTextKeys.Add(texts[i].key ? texts[i].key : "");
        params.PNGTextValues.Add(texts[i].text ? std::string(texts[i].text, texts[i].text_length) : "");
    }
}

// Sets up rows of 1 bit, native 8-bit indices or grey, or 8-bit B, G, R with alpha when the file
// carries any.
void SetTransformations(const TPngReadSession& s, TPngLayout& layout, bool nativePixelFormat) {
    // Both grey colour types lack the colour bit, so GRAY_ALPHA is excluded from native rows
    // separately.
    const bool grey = (layout.ColorType & PNG_COLOR_MASK_COLOR) == 0;
    const bool palette = layout.ColorType == PNG_COLOR_TYPE_PALETTE;
    layout.Native = nativePixelFormat && layout.Depth == 8 && (grey || palette) &&
                    layout.ColorType != PNG_COLOR_TYPE_GRAY_ALPHA;
    if (!layout.Native) {
        // One-bit palette and one-bit grey stay packed: the former for ExpandBitRow, the latter
        // for ie1g.
        if ((palette && layout.Depth >= 2) || (grey && layout.Depth >= 2 && layout.Depth <= 7)) png_set_expand(s.Png);
        // A transparency chunk becomes an alpha channel, so that the transparency survives.
        if (layout.Depth > 1 && png_get_valid(s.Png, s.Info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(s.Png);
        if (layout.Depth == 16) png_set_scale_16(s.Png);  // rounded, as other readers do
        if (layout.Depth >= 2 && layout.Depth <= 7) png_set_packing(s.Png);
        if (grey && layout.Depth > 1) png_set_gray_to_rgb(s.Png);
        if (layout.Depth > 1) png_set_bgr(s.Png);
    }
    // Must follow the transformation requests and precede png_read_update_info.
    layout.Passes = png_set_interlace_handling(s.Png);
    png_read_update_info(s.Png, s.Info);
    // 4 when alpha came from the file or a transparency chunk; ReadRows splits it off on that
    // count.
    layout.Channels = png_get_channels(s.Png, s.Info);
}

// Depth and samples describe the file, not the transformed rows; resolution comes from pHYs only
// in metre units.
void RecordParams(const TPngReadSession& s, const TPngLayout& layout, TIOParamsVals& params) {
    params.Width = layout.Width;
    params.Height = layout.Height;
    params.BitsPerSample = layout.Depth;
    params.SamplesPerPixel = PngSamplesPerPixel(layout.ColorType);
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    const bool metric = png_get_pHYs(s.Png, s.Info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER;
    const TIEResolution fallback = IEDefaultResolution();
    params.SetDpiX(metric ? DpiOf(resX, fallback.X) : fallback.X);
    params.SetDpiY(metric ? DpiOf(resY, fallback.Y) : fallback.Y);
    params.ColorMap.clear();
    params.ColorMapCount = 0;
    png_colorp entries = nullptr;
    int count = 0;
    if (layout.ColorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(s.Png, s.Info, &entries, &count)) {
        for (int i = 0; i < count; ++i) params.ColorMap.push_back(TBGRPixel{entries[i].blue, entries[i].green, entries[i].red});
        params.ColorMapCount = count;
    }
    params.PNGInterlaced = png_get_interlace_type(s.Png, s.Info) != PNG_INTERLACE_NONE;
}

// 1-bit grey gives ie1g, native grey ie8g, native palette ie8p with 256 colours since native needs
// depth 8; all else, 1-bit palette included, ie24RGB filled by the B, G, R rows.
void AllocatePicture(const TPngLayout& layout, const TIOParamsVals& params, TIEBitmap& bitmap) {
    const bool palette = layout.ColorType == PNG_COLOR_TYPE_PALETTE;
    if (layout.Depth == 1 && !palette) {
        bitmap.Allocate(layout.Width, layout.Height, ie1g);
    } else if (layout.Native && !palette) {
        bitmap.Allocate(layout.Width, layout.Height, ie8g);
    } else if (layout.Native) {
        bitmap.Allocate(layout.Width, layout.Height, ie8p);
        bitmap.QuantizeColors = 1 << layout.Depth;
        for (int i = 0; i < params.ColorMapCount && i < 256; ++i) bitmap.SetPaletteEntry(i, params.ColorMap[i].Packed());
    } else {
        bitmap.Allocate(layout.Width, layout.Height, ie24RGB);
    }
}

void CopyAlphaRow(const uint8_t* source, TIEBitmap& bitmap, int y) {
    auto* pixels = reinterpret_cast<TBGRPixel*>(bitmap.GetScanLine(y));
    const int width = bitmap.GetWidth();
    for (int x = 0; x < width; ++x) pixels[x] = TBGRPixel{source[x * 4], source[x * 4 + 1], source[x * 4 + 2]};
    uint8_t* alpha = bitmap.GetAlphaChannel()->GetScanLine(y);
    for (int x = 0; x < width; ++x) alpha[x] = source[x * 4 + 3];
}

// Each bit of a 1-bit palette row picks colour-map entry 1 (set) or 0 (clear).
void ExpandBitRow(const uint8_t* bits, TIEBitmap& bitmap, int y, const TIOParamsVals& params) {
    const TBGRPixel clear = params.ColorMapCount > 0 ? params.ColorMap[0] : TBGRPixel{};
    const TBGRPixel set = params.ColorMapCount > 1 ? params.ColorMap[1] : clear;
    auto* pixels = reinterpret_cast<TBGRPixel*>(bitmap.GetScanLine(y));
    // Most significant bit first: x = 10 tests byte 1 with mask 0x20.
    for (int x = 0; x < bitmap.GetWidth(); ++x) pixels[x] = (bits[x >> 3] & (0x80 >> (x & 7))) ? set : clear;
}

void ReadRows(TPngReadSession& s, const TPngLayout& layout, TIEBitmap& bitmap, const TIOParamsVals& params,
              TIECodecProgress& progress) {
    // Alpha and 1-bit palette rows go to RowBuffer for conversion. Interlaced files need the whole
    // image there, since each pass adds pixels to rows earlier passes left; otherwise one row
    // suffices.
    const bool alpha = layout.Channels == 4;
    const bool bitPalette = layout.ColorType == PNG_COLOR_TYPE_PALETTE && layout.Depth == 1;
    const bool interlaced = layout.Passes > 1;
    const size_t rowBytes = png_get_rowbytes(s.Png, s.Info);
    if (alpha || bitPalette) {
        s.RowBuffer.assign(rowBytes * (interlaced ? layout.Height : 1), 0);
        if (alpha) bitmap.GetAlphaChannel()->SetFull(false);
    }
    // Progress spreads over height × passes rows; 100 rows in 7 passes makes each worth about
    // 0.14.
    progress.PerRow = 100.0 / (static_cast<double>(layout.Height) * layout.Passes);
    int64_t counter = 0;
    for (int pass = 0; pass < layout.Passes; ++pass) {
        for (int y = 0; y < layout.Height; ++y) {
            // Returning skips png_read_end; rows already read stay in the picture.
            if (progress.Aborted()) return;
            png_bytep row = bitmap.GetScanLine(y);
            if (alpha || bitPalette) row = s.RowBuffer.data() + (interlaced ? rowBytes * y : 0);
            png_read_rows(s.Png, &row, nullptr, 1);
            if (alpha) CopyAlphaRow(row, bitmap, y);
            if (bitPalette) ExpandBitRow(row, bitmap, y, params);
            progress.Report(static_cast<int>(static_cast<double>(++counter) * progress.PerRow));
        }
    }
    png_read_end(s.Png, nullptr);
}

}  // namespace

void IEReadPNGStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     bool preview) {
    IERunCodecGuarded(progress, [&] {
        const bool read = RunPngRead(stream, [&](TPngReadSession& s) {
            TPngLayout layout;
            layout.Width = static_cast<int>(png_get_image_width(s.Png, s.Info));
            layout.Height = static_cast<int>(png_get_image_height(s.Png, s.Info));
            layout.Depth = png_get_bit_depth(s.Png, s.Info);
            layout.ColorType = png_get_color_type(s.Png, s.Info);
            ReadTexts(s, params);
            SetTransformations(s, layout, params.NativePixelFormat);
            RecordParams(s, layout, params);
            if (preview) return;
            AllocatePicture(layout, params, bitmap);
            ReadRows(s, layout, bitmap, params, progress);
        });
        if (!read) progress.Abort();
    });
}

void IEPNGCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                    TIECodecExtras&, bool preview) {
    IEReadPNGStream(stream, bitmap, params, progress, preview);
}

}  // namespace vantrel
