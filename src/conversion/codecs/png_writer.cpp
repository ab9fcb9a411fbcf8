#include <algorithm>
#include <memory>
#include <span>

#include "conversion/codecs/bit_routines.h"
#include "conversion/codecs/png_codec.h"
#include "conversion/codecs/png_write_job.h"

namespace vantrel {

namespace {

TPngWriteJob JobFor(const TBitmap& bitmap, const TIParams& params) {
    TPngWriteJob job;
    job.Width = bitmap.Width();
    job.Height = bitmap.Height();
    job.Interlaced = params.PngInterlaced;
    job.DpiX = params.DpiX;
    job.DpiY = params.DpiY;
    job.Filter = params.PngFilter;
    job.Compression = params.PngCompression;
    return job;
}

uint32_t PixelColorAt(const uint8_t* bgr) { return uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0]; }

// A palette PNG of the caller's colour map: every pixel becomes its nearest entry.
TPngWriteJob ColorMapJob(TBitmap& bitmap, const TIParams& params, const TPngColorMap& colorMap,
                         const TPngAlphaTable& alpha) {
    bitmap.SetPixelFormat(pf24bit);
    const int count = std::clamp<int>(params.PngColorCount, 1, 256);
    TPngWriteJob job = JobFor(bitmap, params);
    job.ColorType = 3;
    job.Palette.assign(colorMap.begin(), colorMap.begin() + count);
    if (params.PngTransparent) job.Alpha.assign(alpha.begin(), alpha.begin() + count);
    const std::span<const TBgrTriple> entries(colorMap.data(), static_cast<size_t>(count));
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

}  // namespace

bool WritePngStreamPaletted(TStream& stream, TBitmap& bitmap, TIParams& params, const TPngColorMap& colorMap,
                            const TPngAlphaTable& alpha) {
    return RunPngWrite(ColorMapJob(bitmap, params, colorMap, alpha), &stream, nullptr);
}

bool WritePngToFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params,
                    const TPngColorMap& colorMap, const TPngAlphaTable& alpha) {
    TFileStream file(fileName, FileMode::Create);
    const bool written = WritePngStreamPaletted(file, bitmap, params, colorMap, alpha);
    file.Flush();
    return written;
}

int64_t GetPngEncodedSize(TBitmap& bitmap, TIParams& params, const TPngColorMap& colorMap,
                          const TPngAlphaTable& alpha) {
    int64_t bytes = 0;
    RunPngWrite(ColorMapJob(bitmap, params, colorMap, alpha), nullptr, &bytes);
    return bytes;
}

}  // namespace vantrel
