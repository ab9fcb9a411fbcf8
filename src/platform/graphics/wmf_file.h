#pragma once
#include <cstdint>
#include <span>

#include "platform/graphics/metafile_content.h"

namespace vantrel {

class TStream;

// Reads a Windows metafile, with or without the placeable header, keeping its size and its
// bitmap records (StretchDIB, DIBStretchBlt, DIBBitBlt). Bad data raises EInvalidGraphic.
MetafileContent ReadWmf(std::span<const uint8_t> data);

// Writes a placeable Windows metafile (96 units per inch) of the content: window origin and
// extent from its frame, one StretchDIB record per raster. Sizes beyond the file's 16-bit
// coordinates raise EInvalidGraphic; a failed write raises EWriteError.
void WriteWmf(TStream& stream, const MetafileContent& content);

// True when the data starts like a Windows metafile (placeable or plain header).
bool LooksLikeWmf(std::span<const uint8_t> data);

}  // namespace vantrel
