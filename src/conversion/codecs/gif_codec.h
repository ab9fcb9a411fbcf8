#pragma once
#include <cstdint>
#include <filesystem>

#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// GIF through the program's LZW coders. Readers decode the first picture of a file and answer
// false for anything they cannot read (not a GIF, no picture, a first picture that fails, sizes
// beyond the picture limits); they raise nothing. Indices past the colour table, and files
// without any table, read default colours (black; black and white without a table).

// Reads the first picture into a 24-bit bitmap (1-bit for a black-and-white table) and records
// what the file says in params. With infoOnly the bitmap is left alone.
bool ReadGifStream(TStream& stream, TBitmap& bitmap, bool infoOnly, TIParams& params);
bool ReadGifStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly);
bool ReadGifFromFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params);

// Writes the bitmap (set to 24 bits per pixel) as a single-picture GIF89a with a median-cut
// palette of GifColorCount colours (held to 1..256), dithered by GifDither, always with a
// graphic control extension. False when the bitmap does not fit a GIF (empty, or a side above
// 65535) or the stream took fewer bytes than written.
bool WriteGifStream(TStream& stream, TBitmap& bitmap, TIParams& params);
// The same into the file, which is replaced only when the whole picture was encoded: a failure
// leaves an existing file as it was; a file that cannot be written raises (WriteEncodedFile).
bool WriteGifToFile(const std::filesystem::path& fileName, TBitmap& bitmap, TIParams& params);
// The byte size WriteGifStream writes for the same bitmap and settings.
int64_t GetGifEncodedSize(TBitmap& bitmap, TIParams& params);

}  // namespace vantrel
