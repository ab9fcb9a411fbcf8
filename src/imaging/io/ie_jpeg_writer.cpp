/*
 * Encodes a picture as a JPEG stream with libjpeg. IEWriteJPEGStream works on a 24-bit BGR
 * picture, a converted copy when needed, and sets up TJpegCompression with colour space, quality
 * and SetOptions. It then starts compression, writes the parameters' markers and feeds rows one at
 * a time, turning each into CMYK first for CMYK output. Every library call goes through Call, so
 * errors end the write rather than escape.
 */
#include "imaging/io/ie_jpeg_writer.h"

#include <array>
#include <memory>
#include <vector>

#include "coding/jpeg_compression.h"
#include "imaging/io/ie_color_conversion.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_globals.h"

namespace vantrel {

namespace {

constexpr uint8_t kApp14 = 0xEE;
constexpr int kCmykComponents = 4;

bool IsCmykOutput(uint8_t colorSpace) { return colorSpace == ioJPEG_CMYK || colorSpace == ioJPEG_YCbCrK; }

J_COLOR_SPACE OutputSpace(uint8_t colorSpace) {
    switch (colorSpace) {
        case ioJPEG_GRAYLEV: return JCS_GRAYSCALE;
        case ioJPEG_YCbCr: return JCS_YCbCr;
        case ioJPEG_CMYK: return JCS_CMYK;
        case ioJPEG_YCbCrK: return JCS_YCCK;
        default: return JCS_RGB;
    }
}

void SetOptions(jpeg_compress_struct& info, const TIOParamsVals& params) {
    constexpr std::array<J_DCT_METHOD, 3> kMethods = {JDCT_ISLOW, JDCT_IFAST, JDCT_FLOAT};
    info.density_unit = 1;
    // Density unit 1 means dots per inch; a resolution of 0 or below falls back to the default
    // resolution.
    info.X_density = static_cast<UINT16>(params.DpiX > 0 ? params.DpiX : IEDefaultResolution().X);
    info.Y_density = static_cast<UINT16>(params.DpiY > 0 ? params.DpiY : IEDefaultResolution().Y);
    // Indexes 0, 1 and 2 as in the reader; other values keep what jpeg_set_defaults chose.
    if (params.JPEGDCTMethod < kMethods.size()) info.dct_method = kMethods[params.JPEGDCTMethod];
    info.optimize_coding = params.JPEGOptimalHuffman ? TRUE : FALSE;
    // libjpeg accepts smoothing from 0 to 100, so other settings are clamped.
    info.smoothing_factor = std::clamp(params.JPEGSmooth, 0, 100);
}

// The markers of the list in code order, APP14 left out.
void WriteMarkers(TJpegCompression& compression, TIOParamsVals& params) {
    // Sorting rewrites the parameters' own list; markers must go out after jpeg_start_compress and
    // before the first scanline.
    params.JPEGMarkerList.SortByType();
    for (int i = 0; i < params.JPEGMarkerList.GetCount(); ++i) {
        const uint8_t type = params.JPEGMarkerList.GetMarkerType(i);
        if (type == kApp14) continue;
        const uint8_t* data = params.JPEGMarkerList.GetMarkerData(i);
        const auto length = static_cast<unsigned>(params.JPEGMarkerList.GetMarkerLength(i));
        compression.Call([&] { jpeg_write_marker(&compression.Info(), type, data, length); });
    }
}

}  // namespace

void IEWriteJPEGStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                       bool inkAmounts) {
    std::unique_ptr<TIEBitmap> copy;
    TIEBitmap* picture = &bitmap;
    // Every other format goes through a converted copy; the caller's picture is left as it is.
    if (bitmap.GetPixelFormat() != ie24RGB && !bitmap.IsEmpty()) {
        copy = std::make_unique<TIEBitmap>();
        copy->Assign(bitmap);
        copy->SetPixelFormat(ie24RGB);
        picture = copy.get();
    }
    if (picture->IsEmpty()) return progress.Abort();
    TJpegCompression compression(stream, progress.Aborting);
    if (!compression.Created() || progress.Aborted()) return progress.Abort();
    jpeg_compress_struct& info = compression.Info();
    const bool cmyk = IsCmykOutput(params.JPEGColorSpace);
    info.image_width = static_cast<JDIMENSION>(picture->GetWidth());
    info.image_height = static_cast<JDIMENSION>(picture->GetHeight());
    // ie24RGB rows are BGR in memory, hence JCS_EXT_BGR; CMYK input is produced per row in
    // cmykRow.
    info.input_components = cmyk ? kCmykComponents : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    // jpeg_set_defaults resets every setting, so colour space, options and quality must follow it;
    // quality is clamped to 1..100 and forced to baseline tables.
    const bool started = compression.Call([&] {
        jpeg_set_defaults(&info);
        jpeg_set_colorspace(&info, OutputSpace(params.JPEGColorSpace));
        SetOptions(info, params);
        jpeg_set_quality(&info, std::clamp(params.JPEGQuality, 1, 100), TRUE);
        if (params.JPEGProgressive) jpeg_simple_progression(&info);
        jpeg_start_compress(&info, TRUE);
    });
    if (!started) return;
    WriteMarkers(compression, params);
    std::vector<uint8_t> cmykRow(cmyk ? size_t(picture->GetWidth()) * kCmykComponents : 0);
    const int height = picture->GetHeight();
    for (int y = 0; y < height && !progress.Aborted(); ++y) {
        uint8_t* row = picture->GetScanLine(y);
        if (cmyk) {
            IEConvertColorFunction(row, iecBGR, cmykRow.data(), iecCMYK, picture->GetWidth(), nullptr);
            // The conversion yields JPEG's convention; inkAmounts complements each sample, so 0
            // becomes 255.
            if (inkAmounts) {
                for (uint8_t& sample : cmykRow) sample = static_cast<uint8_t>(255 - sample);
            }
            row = cmykRow.data();
        }
        JSAMPROW rows[1] = {row};
        // A library error stops the loop, and the abort flag it sets keeps jpeg_finish_compress
        // from running.
        if (!compression.Call([&] { jpeg_write_scanlines(&info, rows, 1); })) break;
        // Percent done after each row: row 150 of 300 reports 50.
        progress.Report(static_cast<int>(int64_t{y + 1} * 100 / height));
    }
    if (!progress.Aborted()) compression.Call([&] { jpeg_finish_compress(&info); });
}

void IEJPEGCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                      TIECodecExtras&) {
    IEWriteJPEGStream(stream, bitmap, params, progress);
}

}  // namespace vantrel
