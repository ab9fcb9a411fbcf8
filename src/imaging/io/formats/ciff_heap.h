#pragma once
#include "platform/stream.h"

namespace vantrel {

struct TIOParamsVals;

// Reads the metadata of a Canon CIFF file (CRW) that starts at the stream's position into
// params: description, make and model, firmware, image size, the shot information and camera
// settings as a maker note, and the smallest embedded JPEG as EXIFThumbnail (created, empty
// when there is none). A stream without a CIFF header leaves params alone. Nested heaps end at
// a depth limit and are read once each; heaps below 4 bytes or outside the stream, and entries
// whose data lies outside it, are skipped. The stream's position is left anywhere.
void IEReadCIFFMetadata(TStream& stream, TIOParamsVals& params);

}  // namespace vantrel
