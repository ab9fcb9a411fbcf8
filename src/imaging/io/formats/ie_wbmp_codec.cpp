/*
 * Reads and writes type-0 WBMP files: four variable-length integers (type, fixed header, width,
 * height), then rows of one bit per pixel packed into whole bytes. The reader checks the header
 * and limits, fills the parameters, and unless previewing copies each row of the data into an ie1g
 * bitmap. The writer converts to ie1g, shrinks by nearest-neighbour resampling when a side exceeds
 * 255, and builds the whole file in memory before one write.
 */
#include "imaging/io/formats/ie_wbmp_codec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "coding/wbmp_integer.h"
#include "imaging/io/formats/ie_format_helpers.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/proc/ie_resample.h"
#include "platform/picture_limits.h"

namespace vantrel {
namespace {

constexpr int kLargestSide = 255;

// Rows are padded to whole bytes: a width of 10 takes 2 bytes.
int64_t RowBytes(int64_t width) { return (width + 7) / 8; }

// The size a picture is written at: the longer side held to 255, the other scaled with it.
std::pair<int, int> WrittenSize(int width, int height) {
    const int longer = std::max(width, height);
    if (longer <= kLargestSide) return {width, height};
    // The 64-bit product keeps side × 255 from overflowing. 600 × 300 gives 255 × 127 (127.5
    // truncated), and std::max keeps 1000 × 1 at 255 × 1 instead of a zero side.
    const auto scaled = [&](int side) { return std::max(1, static_cast<int>(int64_t{side} * kLargestSide / longer)); };
    return {scaled(width), scaled(height)};
}

}  // namespace

void IEReadWBMPStream(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, bool preview,
                      TIECodecProgress& progress) {
    uint32_t type = 0, fixedHeader = 0, width = 0, height = 0;
    // The && chain stops at the first integer that cannot be read.
    const bool header = ReadWbmpInteger(stream, type) && ReadWbmpInteger(stream, fixedHeader) &&
                        ReadWbmpInteger(stream, width) && ReadWbmpInteger(stream, height);
    const int64_t available = stream.Size() - stream.Position();
    // The one-row check applies only to full reads, so a preview of a truncated file still reports
    // its size.
    if (!header || type != 0 || fixedHeader != 0 || !PictureBytes(width, height, 1) ||
        (!preview && available < RowBytes(width))) {
        progress.Abort();
        return;
    }
    // The parameters are set only after every check has passed, so an aborted read leaves them as
    // they were.
    params.BitsPerSample = 1;
    params.SamplesPerPixel = 1;
    params.Width = static_cast<int32_t>(width);
    params.Height = static_cast<int32_t>(height);
    params.SetDpiX(0);
    params.SetDpiY(0);
    IESetColorMap(params, {});
    if (preview) return;
    bitmap.Allocate(static_cast<int>(width), static_cast<int>(height), ie1g);
    // Filling with 0 first is what leaves rows the data does not reach at 0.
    bitmap.Fill(0);
    // The data returned may be shorter than asked; the row loop goes by its actual size.
    const std::vector<uint8_t> data = IEReadStreamBytes(stream, RowBytes(width) * height);
    const size_t rowBytes = static_cast<size_t>(RowBytes(width));
    IEForEachRow(static_cast<int>(height), progress, [&](int y) {
        const size_t at = static_cast<size_t>(y) * rowBytes;
        // A partial last row is copied as far as the data goes: with 2-byte rows, 5 bytes and 3
        // rows, row 2 starts at byte 4 and gets 1 byte.
        if (at < data.size()) std::memcpy(bitmap.GetScanLine(y), data.data() + at, std::min(rowBytes, data.size() - at));
    });
}

void IEWriteWBMPStream(TStream& stream, TIEBitmap& bitmap, TIECodecProgress& progress) {
    std::unique_ptr<TIEBitmap> holder;
    // picture is either the caller's bitmap or an ie1g copy owned by holder.
    TIEBitmap* picture = &IEPictureIn(bitmap, ie1g, holder);
    const auto [width, height] = WrittenSize(picture->GetWidth(), picture->GetHeight());
    if (width != picture->GetWidth() || height != picture->GetHeight()) {
        auto reduced = std::make_unique<TIEBitmap>(width, height, ie1g);
        IEResampleNearest(*picture, *reduced);
        // holder is replaced only after resampling, because picture may point at the copy it owned
        // until now.
        holder = std::move(reduced);
        picture = holder.get();
    }
    std::vector<uint8_t> out;
    // Type 0 and fixed header 0, then the written width and height.
    for (uint32_t field : {0u, 0u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) {
        const std::vector<uint8_t> coded = EncodeWbmpInteger(field);
        out.insert(out.end(), coded.begin(), coded.end());
    }
    const int64_t rowBytes = RowBytes(width);
    IEForEachRow(height, progress, [&](int y) {
        const uint8_t* row = picture->GetScanLine(y);
        // Scan lines are taken as packed the way the file stores them, as the reader also assumes
        // when it copies rows straight in.
        out.insert(out.end(), row, row + rowBytes);
    });
    IEWriteBytes(stream, out, progress);
}

void IEWBMPCodecRead(TStream& stream, TIEBitmap& bitmap, TIOParamsVals& params, TIECodecProgress& progress,
                     TIECodecExtras& extras, bool preview) {
    IEReadWBMPStream(stream, bitmap, params, preview, progress);
    // ImageCount is 1 even when the read aborted.
    extras.ImageCount = 1;
}

void IEWBMPCodecWrite(TStream& stream, TIEBitmap& bitmap, TIOParamsVals&, TIECodecProgress& progress,
                      TIECodecExtras&) {
    IEWriteWBMPStream(stream, bitmap, progress);
}

}  // namespace vantrel
