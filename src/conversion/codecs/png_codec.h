#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

#include "coding/bgr_triple.h"
#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// PNG through libpng. Readers answer false for anything they cannot read (rows read before a
// failure stay in the bitmap) and raise nothing. Writers raise EInvalidGraphic "Error on
// creating PNG" for a library error and answer false when the stream took fewer bytes than
// written.

// Reads a PNG; records size, depth, resolution, palette and interlacing in params. With
// infoOnly the bitmap is left alone.
bool ReadPngStream(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams& params);
bool ReadPngStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly);
bool ReadPngFromFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params);

// Writes the bitmap in true colour, with a median-cut palette of PngColorCount colours
// (PngColorType 3), or at 1 bit for a source read at 1 bit (BitsPerSample 1) when the picture
// is of one or two colours or is dithered to black and white (OneBitPictureForSource).
bool WritePngStream(TStream& stream, TBitmap& bitmap, TIParams& params);

// The caller's colour map: 256 entries (blue, green, red) and 256 alpha values.
using TPngColorMap = std::array<TBgrTriple, 256>;
using TPngAlphaTable = std::array<uint8_t, 256>;

// Writes an 8-bit palette PNG of the first PngColorCount colour-map entries, each pixel as its
// nearest entry; the alpha table goes in as tRNS when PngTransparent is set. The bitmap is set
// to 24 bits per pixel.
bool WritePngStreamPaletted(TStream& stream, TBitmap& bitmap, TIParams& params, const TPngColorMap& colorMap,
                            const TPngAlphaTable& alpha);
// The same into the file, which is replaced only when the whole picture was encoded: a failure
// leaves an existing file as it was; a file that cannot be written raises (WriteEncodedFile).
bool WritePngToFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params,
                    const TPngColorMap& colorMap, const TPngAlphaTable& alpha);
// The byte size WritePngStreamPaletted would write, counted without writing.
int64_t GetPngEncodedSize(TBitmap& bitmap, TIParams& params, const TPngColorMap& colorMap,
                          const TPngAlphaTable& alpha);

}  // namespace vantrel
