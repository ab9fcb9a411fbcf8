#include "imaging/io/formats/ie_psd_thumbnail.h"

#include "imaging/io/formats/ie_codec_guard.h"
#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/ie_jpeg_writer.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "platform/stream.h"

namespace vantrel {
namespace {

// Format (1 = JPEG RGB), width, height, row bytes, raw size, JPEG size: 32-bit; bits per pixel,
// planes: 16-bit.
constexpr size_t kHeaderSize = 28;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    out.insert(out.end(), {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

}  // namespace

bool PsdReadThumbnail(std::span<const uint8_t> data, TIEBitmap& thumbnail) {
    if (data.size() <= kHeaderSize) return false;
    TReadOnlyMemoryStream stream(data.data() + kHeaderSize, static_cast<int64_t>(data.size() - kHeaderSize));
    TIOParamsVals scratch;
    bool aborting = false;
    TIECodecProgress progress;
    progress.Aborting = &aborting;
    TIEJpegReadSwitches switches;
    switches.ReadMetadata = false;
    TIEBitmap decoded;
    IERunCodecGuarded(progress, [&] { IEReadJPEGStream(stream, nullptr, decoded, scratch, progress, switches); });
    if (aborting || decoded.IsEmpty()) return false;
    thumbnail.Assign(decoded);
    return true;
}

std::vector<uint8_t> PsdThumbnailResource(TIEBitmap& thumbnail) {
    if (thumbnail.IsEmpty()) return {};
    TIEBitmap rgb;
    rgb.Assign(thumbnail);
    if (rgb.GetPixelFormat() != ie24RGB) rgb.SetPixelFormat(ie24RGB);
    TIOParamsVals defaults;
    bool aborting = false;
    TIECodecProgress progress;
    progress.Aborting = &aborting;
    TMemoryStream jpeg;
    IEWriteJPEGStream(jpeg, rgb, defaults, progress);
    if (aborting || jpeg.Size() == 0) return {};
    const auto width = static_cast<uint32_t>(rgb.GetWidth());
    const auto height = static_cast<uint32_t>(rgb.GetHeight());
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + jpeg.Data().size());
    PutU32(out, 1);
    PutU32(out, width);
    PutU32(out, height);
    PutU32(out, width * 3);
    PutU32(out, width * height * 3);
    PutU32(out, static_cast<uint32_t>(jpeg.Size()));
    out.insert(out.end(), {0, 24, 0, 1});
    out.insert(out.end(), jpeg.Data().begin(), jpeg.Data().end());
    return out;
}

}  // namespace vantrel
