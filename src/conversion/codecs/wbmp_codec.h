#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "coding/wbmp_integer.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// Wireless bitmaps of type 0: a header of multi-byte integers (7 bits a byte, most significant
// group first, bit 7 set on every byte but the last) and 1-bit rows, 1 = white.

// Reads into a 1-bit bitmap (black, white). False for another type, a size of 0 or beyond the
// picture limit; rows the data does not cover stay black.
bool ReadWbmpStream(TStream& stream, TBitmap& bitmap);

// Writes the bitmap, set to 1 bit per pixel in place. False when the stream took fewer bytes.
bool WriteWbmpStream(TStream& stream, TBitmap& bitmap);
// The same into the file, which is replaced only when the whole picture was encoded: false for
// an empty bitmap, leaving an existing file as it was; a file that cannot be written raises
// (WriteEncodedFile).
bool WriteWbmpToFile(TBitmap& bitmap, const std::filesystem::path& fileName);

}  // namespace vantrel
