#pragma once
#include <cstdint>

#include "coding/cmyk_pixels.h"
#include "conversion/iparams.h"
#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// The program's JPEG reader and writer: pictures move between a stream and a 24-bit bitmap
// (rows in blue, green, red order); the variants with TIParams carry resolution, colour space,
// decoding scale, the APPn and COM markers, the IPTC records and the Exif fields. Readers answer
// a boolean and raise nothing.

// True when the next three bytes are FF D8 FF; the stream position is kept.
bool IsJpegStream(TStream& stream);

// Decodes the first picture of the stream into bitmap and fills params. False for a stream
// that is not JPEG, a picture that fails before decoding starts, or infoOnly (params then hold
// the size). A picture that fails part-way answers true: its undecoded rows are mid grey.
bool ReadJpegStream(TStream& stream, TBitmap& bitmap, TIParams& params, bool infoOnly);

// The same without parameters: full scale, no metadata but the Exif orientation, stored in
// orientation when given (1 to 8 as the file says, else 1). True when rows were decoded.
bool ReadJpegStreamPlain(TStream& stream, TBitmap& bitmap, bool infoOnly, int32_t* orientation = nullptr);

// Encodes bitmap with the settings of params and writes the markers of params with a new Exif
// block; afterwards the markers and the Exif fields of params are cleared. False when the
// picture is empty, the library fails or the stream takes fewer bytes than written.
bool WriteJpegStream(TStream& stream, const TBitmap& bitmap, TIParams& params);

}  // namespace vantrel
