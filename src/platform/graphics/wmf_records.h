#pragma once
#include <cstdint>

#include "platform/graphics/byte_reader.h"
#include "platform/graphics/metafile_player.h"

namespace vantrel {

// Plays one record of a Windows metafile: its function and its parameter bytes. A record the
// player cannot draw, or whose parameters are cut short, is counted as skipped; records that
// change nothing on a picture (palettes, clipping, escapes) are passed over. A broken bitmap
// raises EInvalidGraphic.
void PlayWmfRecord(uint16_t function, ByteReader& body, MetafilePlayer& player);

}  // namespace vantrel
