/*
 * Builds a TPngWriteJob and hands it to RunPngWrite, which writes to a stream or, given a null
 * stream and a byte counter, only measures the output. JobFor fills the fields every job shares.
 * ColorMapJob, DirectJob and PaletteJob each add a colour type, a palette and a Row callback that
 * supplies one encoded row on demand. Each Row callback keeps references to the bitmap, the colour
 * map or the PalettePicture, so these must stay alive until RunPngWrite returns. Every public
 * entry point here runs its job within the same call.
 */
#include <algorithm>
#include <memory>
#include <span>

#include "conversion/codecs/bit_routines.h"
#include "conversion/codecs/output_color_map.h"
#include "conversion/codecs/encoded_file.h"
#include "conversion/codecs/output_picture.h"
#include "conversion/codecs/png_codec.h"
#include "coding/png_write_job.h"
#include "conversion/output_palette.h"
#include "engine/quantize/ie_quantizer.h"
#include "engine/quantize/reduce_bitmap_colors.h"

namespace vantrel {

namespace {

// Sets size, interlacing, resolution, filter, compression level and one Software text entry; the
// caller then adds the colour type, palette and Row.
TPngWriteJob JobFor(const TBitmap& bitmap, const TIParams& params) {
    TPngWriteJob job;
    job.Width = bitmap.Width();
    job.Height = bitmap.Height();
    job.Interlaced = params.PngInterlaced;
    job.DpiX = params.DpiX;
    job.DpiY = params.DpiY;
    job.Filter = params.PngFilter;
    job.Compression = params.PngCompression;
    job.Texts = {{"Software", "Dornwick Vantrel"}};
    return job;
}

// A palette PNG of the caller's colour map: every pixel becomes its nearest entry.
TPngWriteJob ColorMapJob(TBitmap& bitmap, const TIParams& params, const TPngColorMap& colorMap,
                         const TPngAlphaTable& alpha) {
    // The caller's own bitmap is converted, so that ScanLine yields three bytes per pixel for
    // PixelColorAt at offset x * 3.
    bitmap.SetPixelFormat(pf24bit);
    // PngColorCount 0 gives 1 entry and 300 gives 256; only the first count entries of the map and
    // alpha table are written and searched.
    const int count = std::clamp<int>(params.PngColorCount, 1, 256);
    TPngWriteJob job = JobFor(bitmap, params);
    job.ColorType = 3;
    job.Palette.assign(colorMap.begin(), colorMap.begin() + count);
    if (params.PngTransparent) job.Alpha.assign(alpha.begin(), alpha.begin() + count);
    const std::span<const TBgrTriple> entries(colorMap.data(), static_cast<size_t>(count));
    // Captures the bitmap by reference and a view of colorMap, so both must outlive RunPngWrite;
    // each row is rebuilt in the buffer as one index byte per pixel.
    job.Row = [&bitmap, entries](int32_t y, std::vector<uint8_t>& buffer) {
        const uint8_t* source = bitmap.ScanLine(y);
        buffer.resize(static_cast<size_t>(bitmap.Width()));
        for (int x = 0; x < bitmap.Width(); ++x) {
            buffer[x] = static_cast<uint8_t>(FindNearestColorIndex(entries, PixelColorAt(source + x * 3)));
        }
        return buffer.data();
    };
    return job;
}

// Rows handed over as they are stored: 1-bit rows, or 24-bit rows in blue, green, red order.
TPngWriteJob DirectJob(const TBitmap& picture, const TIParams& params) {
    TPngWriteJob job = JobFor(picture, params);
    if (picture.PixelFormat() == pf1bit) {
        job.BitDepth = 1;
        // Grey when asked for; any other colour type keeps the picture's two colours in a palette.
        job.ColorType = params.PngColorType == 0 ? 0 : 3;
        if (job.ColorType == 3) {
            // One entry for a picture of one colour.
            const auto& colors = picture.Colors();
            // No colours give one black entry; more than two are cut to the first two.
            job.Palette.assign(std::clamp<size_t>(colors.size(), 1, 2), TBgrTriple{});
            for (size_t i = 0; i < job.Palette.size() && i < colors.size(); ++i)
                job.Palette[i] = TBgrTriple{colors[i].rgbBlue, colors[i].rgbGreen, colors[i].rgbRed};
        }
    } else {
        job.ColorType = 2;
    }
    // Rows go out straight from the bitmap without copying, and the buffer is left unused.
    job.Row = [&picture](int32_t y, std::vector<uint8_t>&) { return picture.ScanLine(y); };
    return job;
}

// The picture reduced to a median-cut palette of PngColorCount colours, stored as indices.
struct PalettePicture {
    std::vector<TRGBTriple> map;
    std::unique_ptr<TOutputColorMap> quantizer;
    std::unique_ptr<TBitmap> reduced;
};

PalettePicture ReduceToPalette(TBitmap& picture, const TIParams& params) {
    PalettePicture p;
    // Clamped to 2..256 here, whereas ColorMapJob allows a single entry.
    int32_t count = std::clamp<int32_t>(params.PngColorCount, 2, 256);
    p.map.resize(static_cast<size_t>(count));
    // The palette keeps the requested size; entries the picture does not need stay black.
    p.quantizer = std::make_unique<TOutputColorMap>(PictureViewOf(picture), p.map, count);
    // When the picture already fits in count colours, an unchanged copy is kept and PaletteJob
    // indexes it through the quantizer's lookup.
    if (p.quantizer->Exact()) {
        p.reduced = std::make_unique<TBitmap>();
        p.reduced->Assign(picture);
        return p;
    }
    std::vector<TBgrTriple> colors;
    for (const TRGBTriple& c : p.map) colors.push_back(TBgrTriple{c.rgbtBlue, c.rgbtGreen, c.rgbtRed});
    const auto palette = CreatePaletteByType(kPaletteAdaptive, count, colors);
    // The adaptive palette built from the map is the given palette; null is passed when none was
    // created.
    p.reduced = ReduceBitmapColors(picture, kReduceGivenPalette, params.PngDither, 8, palette ? &*palette : nullptr);
    // Converted back to 24 bits so PaletteJob can read three bytes per pixel. A null or empty
    // result makes WritePngStream fall back to DirectJob.
    if (p.reduced && !p.reduced->Empty()) p.reduced->SetPixelFormat(pf24bit);
    return p;
}

TPngWriteJob PaletteJob(const PalettePicture& p, const TIParams& params) {
    const TBitmap& picture = *p.reduced;
    TPngWriteJob job = JobFor(picture, params);
    job.ColorType = 3;
    for (const TRGBTriple& c : p.map) job.Palette.push_back(TBgrTriple{c.rgbtBlue, c.rgbtGreen, c.rgbtRed});
    // Captures p by reference, so the PalettePicture must outlive RunPngWrite; WritePngStream
    // keeps it in scope for exactly that call.
    job.Row = [&picture, &p](int32_t y, std::vector<uint8_t>& buffer) {
        const uint8_t* source = picture.ScanLine(y);
        buffer.resize(static_cast<size_t>(picture.Width()));
        for (int x = 0; x < picture.Width(); ++x) buffer[x] = p.quantizer->RGBIndex(PixelColorAt(source + 3 * x));
        return buffer.data();
    };
    return job;
}

}  // namespace

bool WritePngStream(TStream& stream, TBitmap& bitmap, TIParams& params) {
    // A 1-bit source first tries a one-bit picture, otherwise a true-colour copy; when both give
    // null, the caller's bitmap is written as it is.
    std::unique_ptr<TBitmap> converted = params.BitsPerSample == 1 ? OneBitPictureForSource(bitmap, params) : nullptr;
    if (!converted) converted = TrueColourPictureOf(bitmap);
    TBitmap& picture = converted ? *converted : bitmap;
    // Palette output is tried only for 24-bit pictures; a 1-bit picture always goes through
    // DirectJob.
    if (params.PngColorType == 3 && picture.PixelFormat() == pf24bit) {
        const PalettePicture reduced = ReduceToPalette(picture, params);
        if (reduced.reduced && !reduced.reduced->Empty()) return RunPngWrite(PaletteJob(reduced, params), &stream, nullptr);
    }
    return RunPngWrite(DirectJob(picture, params), &stream, nullptr);
}

bool WritePngStreamPaletted(TStream& stream, TBitmap& bitmap, TIParams& params, const TPngColorMap& colorMap,
                            const TPngAlphaTable& alpha) {
    return RunPngWrite(ColorMapJob(bitmap, params, colorMap, alpha), &stream, nullptr);
}

bool WritePngToFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params,
                    const TPngColorMap& colorMap, const TPngAlphaTable& alpha) {
    return WriteEncodedFile(fileName, [&](TStream& stream) {
        return WritePngStreamPaletted(stream, bitmap, params, colorMap, alpha);
    });
}

int64_t GetPngEncodedSize(TBitmap& bitmap, TIParams& params, const TPngColorMap& colorMap,
                          const TPngAlphaTable& alpha) {
    int64_t bytes = 0;
    // A null stream with a counter measures the size without writing. The result of RunPngWrite is
    // ignored, and bytes stays 0 unless a count is stored.
    RunPngWrite(ColorMapJob(bitmap, params, colorMap, alpha), nullptr, &bytes);
    return bytes;
}

}  // namespace vantrel
