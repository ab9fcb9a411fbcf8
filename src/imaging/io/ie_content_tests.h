#pragma once
#include <cstdint>

#include "platform/stream.h"

namespace vantrel {

// The content tests of the formats: "is this my file?" from the bytes at the stream's
// position. Each puts the position back; a stream too short for the test answers false.

// The PNG signature's first four bytes (0x89 "PNG").
bool IEIsPNGStream(TStream& stream);
// An icon (type 1) or cursor (type 2) directory whose every entry has a zero reserved byte, a
// non-zero data size and its data after the entry; streams below 23 bytes are refused.
bool IEIsICOStream(TStream& stream);
bool IEIsCURStream(TStream& stream);
// An 18-byte Targa header with a known image type and depth and a non-empty picture.
bool IEIsTGAStream(TStream& stream);
// "P1" to "P6" followed by a positive width and height.
bool IEIsPNMStream(TStream& stream);
// Position of the first FF D8 FF among the 100 positions from the current one, or -1.
int64_t IEFindJPEGStart(TStream& stream);
// The JPEG 2000 signature box.
bool IEIsJP2Stream(TStream& stream);
// A JPEG 2000 code stream: SOC then SIZ.
bool IEIsJ2KStream(TStream& stream);
// "RIFF" with "AVI " eight bytes further.
bool IEIsAVIStream(TStream& stream);
// The DCX key and page offsets that all lie inside the stream.
bool IEIsDCXStream(TStream& stream);
// A Windows metafile header, with or without the 22-byte placeable header before it.
bool IEIsWMFStream(TStream& stream);
// An enhanced metafile header record.
bool IEIsEMFStream(TStream& stream);
// "8BPS", version 1, 1 to 24 channels, depth 1 to 16 and a colour mode below 10.
bool IEIsPSDStream(TStream& stream);

}  // namespace vantrel
