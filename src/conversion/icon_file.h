#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "conversion/iparams.h"
#include "platform/bitmap_info.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/icon.h"
#include "platform/stream.h"

namespace vantrel {

// An icon of IconWidth x IconHeight with the graphic shrunk to fit (never enlarged) and centred
// on IconTransparentColor; every pixel of that colour is transparent.
std::unique_ptr<TIcon> CreateIconFromBitmap(const TGraphic& graphic, const TIParams& params);

// Writes the icon as a one-image .ico file at the depth of colorsCode (2, 16, 256, 160, 240,
// 320 for 1, 4, 8, 16, 24, 32 bits; 0 the bitmap's own), after its total length when
// writeLength is set. False when the icon has no bitmaps or the stream took fewer bytes.
bool WriteIconToStream(TStream& stream, const IconHandle& icon, bool writeLength, int32_t colorsCode);

// The 40-byte header for reading the bitmap at the depth of colorsCode, with the image size of
// that depth; false (header zeroed) for a missing bitmap.
bool InitBitmapInfoHeader(const BitmapHandle& bitmap, BITMAPINFOHEADER& header, int32_t colorsCode);
// Header-plus-colour-table size and pixel size of the bitmap at that depth.
bool GetDIBSizes(const BitmapHandle& bitmap, int64_t& infoSize, int64_t& imageSize, int32_t colorsCode);
// Reads the pixels at that depth into bits (rows bottom-up); info receives header and colours.
bool GetDIBitsOf(const BitmapHandle& bitmap, BITMAPINFO& info, int32_t colorsCode, std::vector<uint8_t>& bits);
// Row length in bytes: width x bits rounded up to a multiple of alignment bits, over 8.
constexpr int64_t BytesPerScanline(int64_t width, int64_t bitsPerPixel, int64_t alignment) {
    return (width * bitsPerPixel + alignment - 1) / alignment * alignment / 8;
}

}  // namespace vantrel
