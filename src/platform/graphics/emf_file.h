#pragma once
#include <cstdint>
#include <span>

#include "platform/graphics/metafile_content.h"

namespace vantrel {

class TStream;

// Reads an enhanced metafile, keeping its size (from its frame and reference device) and its
// bitmap records (StretchDIBits, StretchBlt, BitBlt with a source bitmap). Bad data raises
// EInvalidGraphic.
MetafileContent ReadEmf(std::span<const uint8_t> data);

// Writes an enhanced metafile of the content, one StretchDIBits record per raster, for a
// reference device of 96 pixels per inch. A failed write raises EWriteError.
void WriteEmf(TStream& stream, const MetafileContent& content);

// True when the data starts with an enhanced-metafile header.
bool LooksLikeEmf(std::span<const uint8_t> data);

}  // namespace vantrel
