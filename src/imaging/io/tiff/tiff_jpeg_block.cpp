#include "imaging/io/tiff/tiff_jpeg_block.h"

#include <algorithm>
#include <cstring>

#include "imaging/io/ie_jpeg_reader.h"
#include "imaging/io/io_params_vals.h"
#include "imaging/model/ie_bitmap.h"

namespace vantrel {

void IETIFFDecodeJpegBytes(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           bool inkAmounts, TIEBitmap& picture, bool& aborting) {
    TReadOnlyMemoryStream stream(data.data(), static_cast<int64_t>(data.size()));
    TReadOnlyMemoryStream tablesStream(tables.data(), static_cast<int64_t>(tables.size()));
    TIOParamsVals scratch;
    TIECodecProgress progress;
    progress.Aborting = &aborting;
    TIEJpegReadSwitches switches;
    switches.RawYCbCr = rgbComponents;
    switches.ReadMetadata = false;
    switches.InvertCMYK = inkAmounts;
    switches.ReadICC = false;
    IEReadJPEGStream(stream, tables.empty() ? nullptr : &tablesStream, picture, scratch, progress, switches);
    if (picture.IsEmpty()) aborting = true;
}

void IETIFFDecodeJpegBlock(std::span<const uint8_t> data, const std::vector<uint8_t>& tables, bool rgbComponents,
                           TIEBitmap& picture, int32_t left, int32_t top, bool& aborting) {
    TIEBitmap block;
    IETIFFDecodeJpegBytes(data, tables, rgbComponents, true, block, aborting);
    if (aborting) return;
    const int width = std::min(block.GetWidth(), picture.GetWidth() - left);
    const int rows = std::min(block.GetHeight(), picture.GetHeight() - top);
    for (int r = 0; r < rows; ++r) {
        std::memcpy(picture.GetScanLine(top + r) + 3 * int64_t{left}, block.GetScanLine(r), size_t(width) * 3);
    }
}

}  // namespace vantrel
