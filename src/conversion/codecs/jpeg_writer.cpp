/*
 * Encodes a bitmap as JPEG through the library's compressor. WriteJpegStream makes a 24-bit view
 * of the bitmap. Encode then sets the size and input space, applies the settings from params and
 * starts compression. Next it rebuilds the Exif marker in params, writes the kept markers and then
 * the rows, converting each row to CMYK first when the colour space asks for it. Every library
 * call runs through TJpegCompression::Call, and the first one that fails ends the write with
 * false.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "conversion/codecs/bitmap_conversions.h"
#include "conversion/codecs/exif_block.h"
#include "conversion/codecs/jpeg_codec.h"
#include "coding/jpeg_compression.h"

namespace vantrel {
namespace {

// A marker segment's length field counts its own two bytes, so 65535 - 2 payload bytes is the most
// one marker can carry.
constexpr unsigned kMaxWrittenMarker = 65533;
constexpr std::string_view kAdobeSignature{"Adobe"};

// JpegColorSpace 3 and 4 (CMYK and YCCK) take four-component CMYK input.
bool IsCmykOutput(uint8_t colorSpace) { return colorSpace == 3 || colorSpace == 4; }

// The picture as 24 bits per pixel: the bitmap itself, or a converted copy held in converted.
const TBitmap& Picture24(const TBitmap& bitmap, std::unique_ptr<TBitmap>& converted) {
    // A 24-bit picture is used as it is; converted stays empty and nothing is copied.
    if (bitmap.PixelFormat() == pf24bit) return bitmap;
    converted = std::make_unique<TBitmap>();
    if (bitmap.PixelFormat() == pf1bit) {
        Convert1BitTo24(bitmap, *converted);
    } else {
        CopyBitmapBits(bitmap, *converted);
        converted->SetPixelFormat(pf24bit);
    }
    return *converted;
}

J_COLOR_SPACE FileColorSpace(uint8_t colorSpace) {
    switch (colorSpace) {
        case 1: return JCS_GRAYSCALE;
        case 2: return JCS_YCbCr;
        case 3: return JCS_CMYK;
        case 4: return JCS_YCCK;
        // 0 and any value past 4 write RGB.
        default: return JCS_RGB;
    }
}

void ApplySettings(jpeg_compress_struct& info, const TIParams& params) {
    static constexpr J_DCT_METHOD kMethods[] = {JDCT_ISLOW, JDCT_IFAST, JDCT_FLOAT};
    // jpeg_set_defaults resets the compressor settings, so it comes before every other setting
    // here.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, FileColorSpace(params.JpegColorSpace));
    // A JFIF density of 0 is invalid: without a resolution the header states a 1:1 aspect.
    const bool hasResolution = params.DpiX > 0 && params.DpiY > 0;
    info.density_unit = hasResolution ? 1 : 0;
    // DpiX 300 with DpiY 0 gives unit 0 with a density of 1 by 1.
    info.X_density = hasResolution ? static_cast<UINT16>(params.DpiX) : 1;
    info.Y_density = hasResolution ? static_cast<UINT16>(params.DpiY) : 1;
    // Values of 3 and up keep the default method.
    if (params.JpegDctMethod < 3) info.dct_method = kMethods[params.JpegDctMethod];
    info.optimize_coding = params.JpegOptimalHuffman;
    info.smoothing_factor = std::clamp(params.JpegSmoothing, 0, 100);
    // Quality is held to 1..100, and TRUE forces baseline-compatible quantization tables.
    jpeg_set_quality(&info, std::clamp(params.JpegQuality, 1, 100), TRUE);
    // Progression is chosen last, after the colour space it depends on.
    if (params.JpegProgressive) jpeg_simple_progression(&info);
}

bool StartsWith(const uint8_t* data, int length, std::string_view signature) {
    return length >= static_cast<int>(signature.size()) && std::memcmp(data, signature.data(), signature.size()) == 0;
}

// Fills the Exif fields for the written picture and puts the new Exif block in place of the
// first Exif marker, or after the other markers when there is none.
void StoreExifMarker(TIParams& params, const TBitmap& picture) {
    params.HasExif = true;
    // An orientation outside 1..8 is written as 1.
    if (params.ExifOrientation < 1 || params.ExifOrientation > 8) params.ExifOrientation = 1;
    params.ExifSoftware = kExifSoftwareName;
    params.ExifYCbCrPositioning = 1;
    params.ExifVersion = "0220";
    params.ExifPixelXDimension = picture.Width();
    params.ExifPixelYDimension = picture.Height();
    const std::vector<uint8_t> payload = BuildExifApp1(params);
    // An empty payload leaves the markers as they were, though the Exif fields above are already
    // changed.
    if (payload.empty()) return;
    conversion::TIEMarkerList& markers = params.Markers;
    const int length = static_cast<int>(payload.size());
    for (int i = 0; i < markers.GetCount(); ++i) {
        // Only the first APP1 marker starting with the Exif signature is replaced; other APP1
        // markers stay.
        if (markers.GetMarkerType(i) == JPEG_APP0 + 1 &&
            StartsWith(markers.GetMarkerData(i), markers.GetMarkerLength(i), kExifSignature)) {
            markers.SetMarker(i, JPEG_APP0 + 1, payload.data(), length);
            return;
        }
    }
    markers.AddMarker(JPEG_APP0 + 1, payload.data(), length);
}

// Writes the kept markers after the header the library wrote; an Adobe marker is left out, as
// the library writes its own where the colour space needs one.
void WriteMarkers(jpeg_compress_struct& info, const conversion::TIEMarkerList& markers) {
    for (int i = 0; i < markers.GetCount(); ++i) {
        const uint8_t* data = markers.GetMarkerData(i);
        const int length = markers.GetMarkerLength(i);
        const bool adobe = markers.GetMarkerType(i) == JPEG_APP0 + 14 &&
                           StartsWith(data, length, kAdobeSignature);
        // Markers longer than one segment can carry are dropped instead of written.
        if (adobe || length > static_cast<int>(kMaxWrittenMarker)) continue;
        // The library accepts extra markers only after jpeg_start_compress and before the first
        // row, which is where Encode calls this.
        jpeg_write_marker(&info, markers.GetMarkerType(i), data, static_cast<unsigned>(length));
    }
}

bool EncodeRows(TJpegCompression& encoder, const TBitmap& picture, bool cmyk) {
    jpeg_compress_struct& info = encoder.Info();
    std::vector<uint8_t> cmykRow(cmyk ? size_t{info.image_width} * 4 : 0);
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.ScanLine(y);
        if (cmyk) {
            // Each row is turned into CMYK in a scratch row sized for the full width.
            for (size_t x = 0; x < info.image_width; ++x) BgrToCmyk(row + 3 * x, &cmykRow[4 * x]);
        }
        // The library's row type points to non-const samples, hence the cast on the bitmap's row.
        JSAMPROW source = cmyk ? cmykRow.data() : const_cast<uint8_t*>(row);
        // The first failing row ends the encoding; earlier rows have already been handed to the
        // library.
        if (!encoder.Call([&] { jpeg_write_scanlines(&info, &source, 1); })) return false;
    }
    return true;
}

bool Encode(TStream& stream, const TBitmap& picture, TIParams& params) {
    bool aborted = false;
    TJpegCompression encoder(stream, &aborted);
    if (!encoder.Created()) return false;
    jpeg_compress_struct& info = encoder.Info();
    const bool cmyk = IsCmykOutput(params.JpegColorSpace);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    // Input components and colour space are set before ApplySettings, because jpeg_set_defaults
    // and jpeg_set_colorspace read them.
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    if (!encoder.Call([&] {
            ApplySettings(info, params);
            jpeg_start_compress(&info, TRUE);
        })) {
        return false;
    }
    // This runs after the compressor has started, so a failed start leaves the Exif fields
    // untouched until WriteJpegStream clears them.
    StoreExifMarker(params, picture);
    const bool markersWritten = encoder.Call([&] { WriteMarkers(info, params.Markers); });
    // Each step runs only when the one before succeeded, and jpeg_finish_compress writes the end
    // of the stream.
    return markersWritten && EncodeRows(encoder, picture, cmyk) && encoder.Call([&] { jpeg_finish_compress(&info); });
}

}  // namespace

bool WriteJpegStream(TStream& stream, const TBitmap& bitmap, TIParams& params) {
    bool written = false;
    if (bitmap.Width() > 0 && bitmap.Height() > 0) {
        // converted keeps any converted copy alive for the whole of Encode.
        std::unique_ptr<TBitmap> converted;
        written = Encode(stream, Picture24(bitmap, converted), params);
    }
    // Markers, Exif fields and the maker note are cleared on every call, whether or not anything
    // was written, an empty bitmap included.
    params.Markers.Clear();
    params.ResetExif();
    params.MakerNote.Stream().Clear();
    params.MakerNote.ReadTags();
    return written;
}

}  // namespace vantrel
