#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "coding/little_endian.h"
#include "conversion/codecs/output_picture.h"
#include "conversion/codecs/pcx_codec.h"
#include "coding/pcx_run_length.h"
#include "conversion/codecs/output_color_map.h"

namespace vantrel {

namespace {

constexpr int32_t kLargestSide = 65535;
constexpr uint8_t kPaletteMarker = 12;

std::vector<uint8_t> Header(const TBitmap& picture, const TIParams& params, int32_t bytesPerLine) {
    std::vector<uint8_t> h(128, 0);
    h[0] = 10;
    h[1] = static_cast<uint8_t>(params.PcxVersion);
    h[2] = params.PcxCompression ? 1 : 0;
    h[3] = 8;
    PutLE16(&h[8], static_cast<uint16_t>(picture.Width() - 1));
    PutLE16(&h[10], static_cast<uint16_t>(picture.Height() - 1));
    PutLE16(&h[12], 72);
    PutLE16(&h[14], 72);
    h[65] = 1;
    PutLE16(&h[66], static_cast<uint16_t>(bytesPerLine));
    PutLE16(&h[68], 1);
    return h;
}

}  // namespace

bool WritePcxStream(TStream& stream, TBitmap& bitmap, TIParams& params) {
    if (bitmap.Width() > kLargestSide || bitmap.Height() > kLargestSide) return false;
    const std::unique_ptr<TBitmap> converted = TrueColourPictureOf(bitmap);
    const TBitmap& picture = converted ? *converted : bitmap;
    std::vector<TRGBTriple> map(256);
    int32_t count = 256;
    const TOutputColorMap quantizer(PictureViewOf(picture), map, count);
    const int32_t width = picture.Width();
    const int32_t bytesPerLine = width + width % 2;
    bool failed = false;
    const auto header = Header(picture, params, bytesPerLine);
    SafeStreamWrite(stream, failed, header.data(), static_cast<int64_t>(header.size()));
    std::vector<uint8_t> indices(static_cast<size_t>(bytesPerLine), 0);
    std::vector<uint8_t> coded;
    for (int y = 0; y < picture.Height() && !failed; ++y) {
        const uint8_t* row = picture.ScanLine(y);
        for (int32_t x = 0; x < width; ++x) {
            indices[x] = quantizer.RGBIndex(PixelColorAt(row + 3 * x));
        }
        if (params.PcxCompression) {
            coded.clear();
            EncodePcxRow(coded, indices.data(), width, 1, 0);
            SafeStreamWrite(stream, failed, coded.data(), static_cast<int64_t>(coded.size()));
        } else {
            SafeStreamWrite(stream, failed, indices.data(), bytesPerLine);
        }
    }
    if (failed) return false;
    std::vector<uint8_t> palette(769, 0);
    palette[0] = kPaletteMarker;
    for (int32_t i = 0; i < count; ++i) {
        palette[1 + 3 * i] = map[i].rgbtRed;
        palette[2 + 3 * i] = map[i].rgbtGreen;
        palette[3 + 3 * i] = map[i].rgbtBlue;
    }
    SafeStreamWrite(stream, failed, palette.data(), static_cast<int64_t>(palette.size()));
    return !failed;
}

}  // namespace vantrel
