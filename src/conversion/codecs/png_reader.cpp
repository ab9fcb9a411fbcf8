/*
 * Reads PNG through libpng into a bitmap that is 1-bit for 1-bit grey, 32-bit BGRA when the
 * transformed rows carry alpha, and 24-bit BGR otherwise. Inside RunPngRead the steps run in a
 * fixed order. File facts go into params, the transformations are set and the row info updated,
 * and then the bitmap is sized and rows are read pass by pass. Every public entry runs through
 * GuardedRead. A null params, as ReadPngStreamPlain passes, skips both the recording and the
 * search for a transparent colour.
 */
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "coding/png_read_session.h"
#include "conversion/codecs/black_and_white.h"
#include "conversion/codecs/png_codec.h"
#include "platform/guarded_read.h"
#include "platform/picture_limits.h"

namespace vantrel {

namespace {

int32_t DpiOf(png_uint_32 pixelsPerMetre) {
    // Pixels per metre over 100 is pixels per centimetre, times 2.54 per inch, rounded: 3780 gives
    // 96.012, so 96.
    return static_cast<int32_t>(std::nearbyint(pixelsPerMetre / 100.0 * 2.54));
}

void RecordFileInfo(const TPngReadSession& s, TIParams& params) {
    const png_uint_32 width = png_get_image_width(s.Png, s.Info);
    const png_uint_32 height = png_get_image_height(s.Png, s.Info);
    const int colorType = png_get_color_type(s.Png, s.Info);
    params.Width = static_cast<int32_t>(width);
    params.Height = static_cast<int32_t>(height);
    params.BitsPerSample = png_get_bit_depth(s.Png, s.Info);
    params.SamplesPerPixel = PngSamplesPerPixel(colorType);
    png_uint_32 resX = 0;
    png_uint_32 resY = 0;
    int unit = 0;
    // Resolution counts only in metre units; a pHYs that gives only the aspect ratio, or none at
    // all, leaves DpiX and DpiY at 0.
    const bool metric = png_get_pHYs(s.Png, s.Info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER;
    params.DpiX = metric ? DpiOf(resX) : 0;
    params.DpiY = metric ? DpiOf(resY) : 0;
    // Cleared first so a file without PLTE keeps no palette from an earlier read.
    params.ClearPalette();
    png_colorp entries = nullptr;
    int count = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(s.Png, s.Info, &entries, &count)) {
        std::vector<TBgrTriple> palette(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) palette[i] = TBgrTriple{entries[i].blue, entries[i].green, entries[i].red};
        params.SetPalette(palette.data(), count);
    }
    params.PngInterlaced = png_get_interlace_type(s.Png, s.Info) != PNG_INTERLACE_NONE;
}

// Sets up the transformations to 1-bit, BGR or BGRA rows; answers the number of passes.
int SetTransformations(const TPngReadSession& s) {
    const int colorType = png_get_color_type(s.Png, s.Info);
    const int depth = png_get_bit_depth(s.Png, s.Info);
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    // Palette images and 2- or 4-bit grey are expanded to 8 bits per sample, and libpng's expand
    // also turns a tRNS chunk into an alpha channel; 1-bit grey stays packed for the 1-bit bitmap.
    if (colorType == PNG_COLOR_TYPE_PALETTE || (grey && (depth == 2 || depth == 4))) png_set_expand(s.Png);
    if (depth == 16) png_set_strip_16(s.Png);
    if (depth == 2 || depth == 4) png_set_packing(s.Png);
    // Greys deeper than 1 bit become three equal samples so their rows match the 24- or 32-bit
    // layout.
    if (grey && depth > 1) png_set_gray_to_rgb(s.Png);
    png_set_bgr(s.Png);
    // Must come before png_read_update_info; libpng answers 7 passes for an Adam7 image and 1
    // otherwise.
    const int passes = png_set_interlace_handling(s.Png);
    png_read_update_info(s.Png, s.Info);
    return passes;
}

// Copies a BGRA row into the bitmap; the first pixel with alpha 0 names the transparent colour.
void CopyAlphaRow(const uint8_t* source, uint8_t* dest, int width, TIParams* params) {
    std::memcpy(dest, source, static_cast<size_t>(width) * 4);
    // Once PngTransparent is set, later rows skip the search, so only the first pixel with alpha 0
    // names the colour.
    if (!params || params->PngTransparent) return;
    for (int x = 0; x < width; ++x) {
        const uint8_t* p = source + x * 4;
        if (p[3] == 0) {
            params->PngTransparent = true;
            params->PngTransparentColor = TBgrTriple{p[0], p[1], p[2]};
            return;
        }
    }
}

void ReadRows(TPngReadSession& s, TBitmap& bitmap, int passes, TIParams* params) {
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const bool alpha = png_get_channels(s.Png, s.Info) == 4;
    const bool interlaced = passes > 1;
    // An interlaced image is rebuilt pass by pass into the row it is given, so each row keeps its
    // own slot in a whole-image buffer; without interlacing one row slot is reused.
    if (alpha) s.RowBuffer.assign(static_cast<size_t>(width) * 4 * (interlaced ? height : 1), 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_bytep row = bitmap.ScanLine(y);
            if (alpha) row = s.RowBuffer.data() + (interlaced ? static_cast<size_t>(y) * width * 4 : 0);
            png_read_rows(s.Png, &row, nullptr, 1);
            // Params go in only on the last pass, when each row is complete, so an earlier pass
            // cannot name a colour from a half-built row.
            if (alpha) CopyAlphaRow(row, bitmap.ScanLine(y), width, pass == passes - 1 ? params : nullptr);
        }
    }
    png_read_end(s.Png, nullptr);
}

void PrepareBitmap(const TPngReadSession& s, TBitmap& bitmap) {
    const int width = static_cast<int>(png_get_image_width(s.Png, s.Info));
    const int height = static_cast<int>(png_get_image_height(s.Png, s.Info));
    const bool oneBit = png_get_bit_depth(s.Png, s.Info) == 1 && png_get_color_type(s.Png, s.Info) == PNG_COLOR_TYPE_GRAY;
    const TPixelFormat format = oneBit ? pf1bit : png_get_channels(s.Png, s.Info) == 4 ? pf32bit : pf24bit;
    RequirePictureBytes(width, height, format == pf1bit ? 1 : format == pf32bit ? 32 : 24);
    bitmap.SetSize(0, 0);
    bitmap.SetPixelFormat(format);
    bitmap.SetSize(width, height);
    if (oneBit) SetBlackAndWhiteColors(bitmap);
}

bool ReadPng(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams* params) {
    return RunPngRead(stream, [&](TPngReadSession& s) {
        if (params) {
            // Reset so a transparent colour from an earlier read does not carry into this one.
            params->PngTransparent = false;
            RecordFileInfo(s, *params);
        }
        const int passes = SetTransformations(s);
        // Returns after the header is read and the transformations are set, before PrepareBitmap,
        // so the bitmap is left as it was.
        if (infoOnly) return;
        PrepareBitmap(s, bitmap);
        ReadRows(s, bitmap, passes, params);
    });
}

bool ReadPngGuarded(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams* params) {
    return GuardedRead([&] { return ReadPng(stream, bitmap, infoOnly, params); });
}

}  // namespace

bool ReadPngStream(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams& params) {
    return ReadPngGuarded(stream, bitmap, infoOnly, &params);
}

bool ReadPngStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly) {
    return ReadPngGuarded(stream, bitmap, infoOnly, nullptr);
}

bool ReadPngFromFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params) {
    return GuardedRead([&] {
        // The file is opened inside the guard, so a file that cannot be opened is answered like a
        // failed read.
        TFileStream file(fileName, FileMode::OpenRead);
        return ReadPngStream(file, bitmap, false, params);
    });
}

}  // namespace vantrel
