#pragma once
#include <cstdint>
#include <span>

#include "platform/graphics/metafile_content.h"
#include "platform/graphics/metafile_player.h"

namespace vantrel {

class TStream;

// Reads an enhanced metafile: its size (from its frame and reference device), its bitmaps
// (StretchDIBits, StretchBlt, BitBlt with a source bitmap) decoded, and the file for drawing.
// Bad data raises EInvalidGraphic.
MetafileContent ReadEmf(std::span<const uint8_t> data);

// Plays the records of a loaded enhanced metafile onto the target, its frame filling rect.
MetafilePlayCounts PlayEmf(const MetafileContent& content, DeviceContext& target, const TRect& rect);

// Writes an enhanced metafile of the content, one StretchDIBits record per raster, for a
// reference device of 96 pixels per inch. A failed write raises EWriteError.
void WriteEmf(TStream& stream, const MetafileContent& content);

// True when the data starts with an enhanced-metafile header.
bool LooksLikeEmf(std::span<const uint8_t> data);

}  // namespace vantrel
