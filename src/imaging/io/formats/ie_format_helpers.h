#pragma once
// Small pieces shared by the bitmap codecs of the imaging library.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/io/ie_codec_progress.h"
#include "imaging/model/ie_pixel_format.h"
#include "platform/stream.h"

namespace vantrel {

class TIEBitmap;
struct TIOParamsVals;

// The bytes from the stream's position: size of them when size is positive, else the rest of
// the stream; never more than the stream holds.
std::vector<uint8_t> IEReadStreamBytes(TStream& stream, int64_t size);

// Resolution conversions of the bitmap headers, rounding halves to even.
int32_t IEPixelsPerMetreToDpi(int64_t pixelsPerMetre);
int32_t IEDpiToPixelsPerMetre(int32_t dpi);

// Replaces the parameters' colour map.
void IESetColorMap(TIOParamsVals& params, std::vector<TBGRPixel> colors);

// The colour of an index into a colour map: the last entry for an index past the end, black
// for an empty map.
TBGRPixel IEColorOf(std::span<const TBGRPixel> colors, int index);

// True when both sides fit the 16-bit size fields of a header; else sets Aborting.
bool IEFitsSixteenBits(int width, int height, TIECodecProgress& progress);

// Writes the bytes in one go; a short write sets the progress record's Aborting.
void IEWriteBytes(TStream& stream, const std::vector<uint8_t>& bytes, TIECodecProgress& progress);

// Runs rowFn(row) for rows 0..height-1 with progress Trunc(row × 100 / height) before each;
// stops when Aborting is set. Answers false when it stopped early.
template <typename RowFn>
bool IEForEachRow(int height, TIECodecProgress& progress, RowFn rowFn);

// The picture itself when it is already in the format, else a converted copy held by holder.
TIEBitmap& IEPictureIn(TIEBitmap& bitmap, TIEPixelFormat format, std::unique_ptr<TIEBitmap>& holder);

template <typename RowFn>
bool IEForEachRow(int height, TIECodecProgress& progress, RowFn rowFn) {
    progress.PerRow = height > 0 ? 100.0 / height : 0;
    for (int row = 0; row < height; ++row) {
        if (progress.Aborted()) return false;
        progress.Report(static_cast<int>(row * progress.PerRow));
        rowFn(row);
    }
    return true;
}

}  // namespace vantrel
