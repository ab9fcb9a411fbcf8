#pragma once
#include "platform/stream.h"

namespace vantrel {

// The content tests of the codec table: "is this my file?" from the first bytes, without
// trusting the file's name. Each keeps the stream's position, reads at most a small header
// (the TGA test also the footer) and raises nothing. They say yes only on a header that the
// format's reader would start on, so a short or damaged file may still fail to read.

bool IsBmpStream(TStream& stream);
bool IsGifStream(TStream& stream);
bool IsPngStream(TStream& stream);
// Classic TIFF in either byte order, except the camera raw files built on it that say so.
bool IsTiffStream(TStream& stream);
bool IsPcxStream(TStream& stream);
// A TGA 2 footer, or an 18-byte header whose every field holds a value the format defines.
bool IsTgaStream(TStream& stream);
bool IsWmfStream(TStream& stream);
bool IsEmfStream(TStream& stream);
bool IsIcoStream(TStream& stream);
// A type 0 header whose picture bytes fill the rest of the stream exactly (WBMP has no magic).
bool IsWbmpStream(TStream& stream);
// A P1..P6 magic at the very start and a header the PNM reader accepts (which itself would
// pass over bytes before the magic).
bool IsPnmFileStream(TStream& stream);
// The camera raw files with a signature of their own (Canon, Fujifilm, Olympus, Sigma, Minolta).
bool IsCameraRawStream(TStream& stream);

}  // namespace vantrel
