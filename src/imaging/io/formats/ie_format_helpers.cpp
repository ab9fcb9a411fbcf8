/*
 * Small shared helpers for the codecs: bounded stream reads, resolution conversions, colour-map
 * updates, a 16-bit size check, a write that reports short writes through Aborting, and a
 * pixel-format conversion that copies only when needed.
 */
#include "imaging/io/formats/ie_format_helpers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/io/ie_length_units.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"
#include "imaging/model/ie_stream_text.h"
#include "imaging/model/saturated_int.h"

namespace vantrel {

std::vector<uint8_t> IEReadStreamBytes(TStream& stream, int64_t size) {
    // A position past the end gives 0 available, not a negative count.
    const int64_t available = std::max<int64_t>(0, stream.Size() - stream.Position());
    // A size of 0 or below means the rest of the stream.
    const int64_t count = size > 0 ? std::min(size, available) : available;
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    // Read may deliver fewer bytes, or a negative result; the vector is trimmed to what arrived.
    const int64_t got = std::max<int64_t>(0, stream.Read(bytes.data(), count));
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

int32_t IEPixelsPerMetreToDpi(int64_t pixelsPerMetre) {
    // Pixels per metre divided by 100 gives pixels per centimetre, and times centimetres per inch
    // gives dots per inch.
    return SaturatedRound(static_cast<double>(pixelsPerMetre) / 100.0 * kCentimetresPerInch);
}

int32_t IEDpiToPixelsPerMetre(int32_t dpi) { return SaturatedRound(dpi / kCentimetresPerInch * 100.0); }

void IESetColorMap(TIOParamsVals& params, std::vector<TBGRPixel> colors) {
    // The count is taken before the move, which leaves colors empty.
    params.ColorMapCount = static_cast<int32_t>(colors.size());
    params.ColorMap = std::move(colors);
}

TBGRPixel IEColorOf(std::span<const TBGRPixel> colors, int index) {
    if (colors.empty()) return {};
    // Out-of-range indices clamp: -1 gives the first entry, 300 in a 16-entry map the last.
    return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1))];
}

bool IEFitsSixteenBits(int width, int height, TIECodecProgress& progress) {
    // The largest value a 16-bit field holds.
    constexpr int kLargestSide = 0xFFFF;
    if (width <= kLargestSide && height <= kLargestSide) return true;
    progress.Abort();
    return false;
}

void IEWriteBytes(TStream& stream, const std::vector<uint8_t>& bytes, TIECodecProgress& progress) {
    IESafeStreamWrite(stream, *progress.Aborting, bytes.data(), static_cast<int64_t>(bytes.size()));
}

TIEBitmap& IEPictureIn(TIEBitmap& bitmap, TIEPixelFormat format, std::unique_ptr<TIEBitmap>& holder) {
    if (bitmap.GetPixelFormat() == format) return bitmap;
    // The copy belongs to holder; the returned reference is valid only while holder keeps it.
    holder = std::make_unique<TIEBitmap>();
    holder->Assign(bitmap);
    holder->SetPixelFormat(format);
    return *holder;
}

}  // namespace vantrel
