/*
 * Decodes PNG-stored icon images with the program's PNG reader; InstallIconPngDecoder sets that
 * decoder as IconPngDecodeHook.
 */
#include "conversion/codecs/icon_png_decoder.h"

#include "conversion/codecs/png_codec.h"
#include "platform/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/ico_file.h"
#include "platform/stream.h"

namespace vantrel {

namespace {

BitmapHandle DecodeIconPng(std::span<const uint8_t> png) {
    TReadOnlyMemoryStream stream(png.data(), static_cast<int64_t>(png.size()));
    TBitmap bitmap;
    // A failed or empty read raises EInvalidGraphic; success hands back the handle of a 32-bit
    // bitmap.
    if (!ReadPngStreamPlain(stream, bitmap, false) || bitmap.Empty()) throw EInvalidGraphic("Invalid PNG icon image");
    bitmap.SetPixelFormat(pf32bit);
    return bitmap.Handle();
}

}  // namespace

void InstallIconPngDecoder() { IconPngDecodeHook = DecodeIconPng; }

}  // namespace vantrel
