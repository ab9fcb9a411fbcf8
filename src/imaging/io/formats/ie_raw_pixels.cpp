/*
 * Reads headerless pixel data straight into a bitmap whose size and format the caller has already
 * set, after skipping RawHeaderSize bytes. Planar data for the three- or four-channel formats is
 * scattered sample by sample into interleaved rows; all other data is copied row by row. Both
 * paths fetch the whole needed length in one read, padded with zeros. Red and blue are then
 * swapped when the stored order differs from the bitmap's.
 */
#include "imaging/io/formats/ie_raw_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_utils_bits.h"
#include "imaging/proc/ie_helpers.h"

namespace vantrel {
namespace {

constexpr int kByteAlign = 8;

// Row alignment in bits is RawRowAlign when it is a positive multiple of 8, otherwise plain byte
// alignment; for example, 12 falls back to 8.
int RowAlign(const TIOParamsVals& params) {
    const int align = params.RawRowAlign;
    return align >= kByteAlign && align % kByteAlign == 0 ? align : kByteAlign;
}

// The number of planes of a planar layout, and the bytes of one sample.
struct TPlaneLayout {
    int planes = 1;
    int sampleBytes = 1;
};

// Formats other than these three give a single plane, which sends IEReadRawPixels down the
// interleaved path even when RawPlanar is set.
TPlaneLayout PlaneLayout(TIEPixelFormat format) {
    switch (format) {
        case ie24RGB: return {3, 1};
        case ieCMYK: return {4, 1};
        case ieRGB48: return {3, 2};
        default: return {};
    }
}

// The stored bytes, zero-filled to the length the layout needs.
std::vector<uint8_t> ReadData(TStream& stream, int64_t needed) {
    std::vector<uint8_t> data = IEReadStreamBytes(stream, needed);
    // A short read is padded with zeros, so the copy loops can index the full length without
    // checking.
    data.resize(static_cast<size_t>(needed), 0);
    return data;
}

void SwapColours(TIEBitmap& bitmap, const TIOParamsVals& params) {
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    // ie24RGB keeps blue first and ieRGB48 red first: swap where the data has the other order.
    const bool swap = format == ie24RGB ? !params.RawChannelsBGR : format == ieRGB48 && params.RawChannelsBGR;
    if (!swap) return;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        if (format == ie24RGB) IESwapRB(bitmap.GetScanLine(y), bitmap.GetWidth());
        else IESwapRB48(bitmap.GetScanLine(y), bitmap.GetWidth());
    }
}

}  // namespace

void IEReadRawPixels(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress) {
    const int width = bitmap.GetWidth(), height = bitmap.GetHeight();
    if (width <= 0 || height <= 0) return;
    // A negative header size counts as zero. The skip is relative, so reading starts wherever the
    // caller left the stream.
    stream.Seek(std::max(0, params.RawHeaderSize), SeekOrigin::Current);
    const TIEPixelFormat format = bitmap.GetPixelFormat();
    const size_t rowLen = static_cast<size_t>(bitmap.GetRowLen());
    const TPlaneLayout layout = PlaneLayout(format);
    if (params.RawPlanar && layout.planes > 1) {
        const int64_t planeRow = IEComputeRowLen(width, 8 * layout.sampleBytes, RowAlign(params));
        // Planes are stored one after another, each height rows of planeRow bytes.
        const std::vector<uint8_t> data = ReadData(stream, planeRow * height * layout.planes);
        const int pixelBytes = layout.planes * layout.sampleBytes;
        for (int plane = 0; plane < layout.planes; ++plane) {
            progress.Report(plane * 100 / layout.planes);
            for (int y = 0; y < height; ++y) {
                // Plane p, row y starts (p × height + y) plane rows in; for example, with height
                // 10 the second plane's row 3 starts 13 plane rows in.
                const uint8_t* source = data.data() + (int64_t{plane} * height + y) * planeRow;
                // The offset plane × sampleBytes picks the channel inside each pixel, and
                // pixelBytes steps to the next pixel: ieRGB48 writes 2 bytes every 6.
                uint8_t* row = bitmap.GetScanLine(y) + plane * layout.sampleBytes;
                for (int x = 0; x < width; ++x) {
                    std::memcpy(row + x * pixelBytes, source + x * layout.sampleBytes, static_cast<size_t>(layout.sampleBytes));
                }
            }
        }
        progress.Report(100);
    } else {
        const int64_t stored = IEComputeRowLen(width, bitmap.GetBitCount(), RowAlign(params));
        const std::vector<uint8_t> data = ReadData(stream, stored * height);
        // Only the bytes that both the stored row and the bitmap row hold are copied, so a wider
        // alignment never overruns the scan line.
        const size_t used = std::min(static_cast<size_t>(stored), rowLen);
        IEForEachRow(height, progress, [&](int y) { std::memcpy(bitmap.GetScanLine(y), data.data() + y * stored, used); });
    }
    SwapColours(bitmap, params);
}

void IERawPixelsCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                          TIECodecExtras& extras, bool preview) {
    // A preview reads no pixels; one image is reported either way.
    if (!preview) IEReadRawPixels(stream, bitmap, params, progress);
    extras.ImageCount = 1;
}

}  // namespace vantrel
