#pragma once
#include "coding/zlib_stream.h"
#include "platform/stream.h"

namespace vantrel {

// Replaces the stream's contents by one compressed block: the uncompressed length as a 32-bit
// little-endian number, then the contents as a zlib stream. The position ends at the end.
// Raises EZlibError for contents of 2 GiB or more, whose length the block cannot hold.
void CompressStreamBlock(TMemoryStream& stream, TCompressionLevel level);

}  // namespace vantrel
