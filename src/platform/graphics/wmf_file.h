#pragma once
#include <cstdint>
#include <span>

#include "platform/graphics/metafile_content.h"
#include "platform/graphics/metafile_player.h"

namespace vantrel {

class TStream;

// Reads a Windows metafile, with or without the placeable header: its size, its bitmaps
// (StretchDIB, DIBStretchBlt, DIBBitBlt) decoded, and the file for drawing. Bad data raises
// EInvalidGraphic.
MetafileContent ReadWmf(std::span<const uint8_t> data);

// Plays the records of a loaded Windows metafile onto the target, its frame filling rect.
MetafilePlayCounts PlayWmf(const MetafileContent& content, DeviceContext& target, const TRect& rect);

// Writes a placeable Windows metafile (96 units per inch) of the content: window origin and
// extent from its frame, one StretchDIB record per raster. Sizes beyond the file's 16-bit
// coordinates raise EInvalidGraphic; a failed write raises EWriteError.
void WriteWmf(TStream& stream, const MetafileContent& content);

// True when the data starts like a Windows metafile (placeable or plain header).
bool LooksLikeWmf(std::span<const uint8_t> data);

}  // namespace vantrel
