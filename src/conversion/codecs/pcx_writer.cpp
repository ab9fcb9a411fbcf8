/*
 * Writes a bitmap as a one-plane 8-bit PCX: the encoded header, then one row of palette indices
 * per scan line, then a marker byte and a 768-byte palette. Pixels are first brought to 24 bits.
 * TOutputColorMap then picks up to 256 colours and maps each pixel to its entry. A single failed
 * flag, set by SafeStreamWrite, stops the row loop and is checked before the palette is written.
 */
#include <vector>

#include "conversion/codecs/bit_routines.h"
#include "conversion/codecs/output_picture.h"
#include "conversion/codecs/pcx_codec.h"
#include "coding/pcx_header.h"
#include "coding/pcx_run_length.h"
#include "conversion/codecs/output_color_map.h"

namespace vantrel {

namespace {

constexpr int32_t kLargestSide = 65535;

TPcxHeader Header(const TBitmap& picture, const TIParams& params, int32_t bytesPerLine) {
    TPcxHeader h;
    h.Manufacturer = 10;
    h.Version = static_cast<uint8_t>(params.PcxVersion);
    h.Encoding = params.PcxCompression ? 1 : 0;
    h.BitsPerPlane = 8;
    h.Width = picture.Width();
    h.Height = picture.Height();
    h.XResolution = 72;
    h.YResolution = 72;
    h.Planes = 1;
    h.BytesPerLine = static_cast<uint16_t>(bytesPerLine);
    h.PaletteInfo = 1;
    return h;
}

}  // namespace

bool WritePcxStream(TStream& stream, TBitmap& bitmap, TIParams& params) {
    // Larger sides are refused before anything is written to the stream.
    if (bitmap.Width() > kLargestSide || bitmap.Height() > kLargestSide) return false;
    const std::unique_ptr<TBitmap> converted = TrueColourPictureOf(bitmap);
    const TBitmap& picture = converted ? *converted : bitmap;
    std::vector<TRGBTriple> map(256);
    // Goes in as the number of colours wanted and comes back as the number of entries written to
    // map.
    int32_t count = 256;
    const TOutputColorMap quantizer(PictureViewOf(picture), map, count);
    const int32_t width = picture.Width();
    // PCX rows take an even number of bytes: a width of 5 gives 6, and the extra index stays 0
    // because the buffer is zero-filled and never written past width.
    const int32_t bytesPerLine = width + width % 2;
    bool failed = false;
    const auto header = EncodePcxHeader(Header(picture, params, bytesPerLine));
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
    // 769 bytes: the marker, then 256 red, green and blue triples; entries at or past count stay
    // black.
    std::vector<uint8_t> palette(769, 0);
    palette[0] = kPcxPaletteMarker;
    for (int32_t i = 0; i < count; ++i) {
        palette[1 + 3 * i] = map[i].rgbtRed;
        palette[2 + 3 * i] = map[i].rgbtGreen;
        palette[3 + 3 * i] = map[i].rgbtBlue;
    }
    SafeStreamWrite(stream, failed, palette.data(), static_cast<int64_t>(palette.size()));
    return !failed;
}

}  // namespace vantrel
