#pragma once
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/stream.h"

namespace vantrel {

// The next token of a portable anymap header: ASCII letters and digits; a comment comes back
// as "#" and its trimmed text. Empty at the end of the stream.
void ReadPnmToken(TStream& stream, std::string& token);

// True when the stream starts with a P1..P6 magic and a positive width and height (comments
// skipped). The stream's position is restored.
bool IsPnmStream(TStream& stream);

// Reads any of the six portable anymap variants: bitmaps as 1-bit, grey and colour maps as
// 24-bit pictures. Samples are scaled from the file's maximum to 255 and held to the maximum;
// maximum values above 255 mean two bytes per binary sample. False for anything else.
bool ReadPnmStream(TStream& stream, TBitmap& bitmap, bool infoOnly);

}  // namespace vantrel
