#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

struct TIOParamsVals;

// Exif blocks as JPEG files carry them in APP1: "Exif", 0, 0, then a TIFF structure whose first
// directory holds the Exif and GPS tags.

// An Exif block of params' Exif and GPS fields: a little-endian TIFF structure whose offsets
// count from its own header, with the Exif thumbnail, when there is one, as its second image.
std::vector<uint8_t> IESaveExifToBuffer(const TIOParamsVals& params);
// True when the block holds at least the six prefix bytes and starts with "Exif" and a zero byte.
bool IEIsExifBlock(const uint8_t* buffer, int length);
// Reads the tags of an Exif block into params and sets EXIFHasData, and its second image, turned
// upright by the orientation, into the Exif thumbnail (empty without one); false (params
// unchanged) for a block without the prefix. A prefix followed by no readable structure gives
// empty fields.
bool IELoadExifFromBuffer(const uint8_t* buffer, int length, TIOParamsVals& params);
// Reads the Exif fields of the TIFF structure at the stream's position (its first image) into
// params and sets EXIFHasData, and a preview of at most 400 pixels a side (its first image, or
// the second when the first is none or black) into the Exif thumbnail; the position is
// restored. Always true.
bool IELoadExifFromTIFFStream(TStream& stream, TIOParamsVals& params);
// Position of the first TIFF header ("II" or "MM" with 42, 0x4F52 or 0x5352 and a first
// directory inside the stream) within the next 131072 bytes, from the current position; -1
// when there is none. The position is restored.
int64_t IEFindTIFFHeaderInStream(TStream& stream);
// Copies every Exif and GPS field; orientation and resolution through their setters.
void IECopyExifParams(const TIOParamsVals& source, TIOParamsVals& dest);

}  // namespace vantrel
