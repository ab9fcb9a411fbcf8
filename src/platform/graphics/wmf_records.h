#pragma once
#include <cstdint>

#include "platform/graphics/byte_reader.h"
#include "platform/graphics/metafile_player.h"

namespace vantrel {

// The function of a record that stretches a packed bitmap; written by the file writer.
constexpr uint16_t META_STRETCHDIB = 0x0F43;

// Plays one record of a Windows metafile: its function and its parameter bytes. A record the
// player cannot draw, or whose parameters are cut short, is counted as skipped; records that
// change nothing on a picture (palettes, clipping, escapes) are passed over. A broken bitmap
// raises EInvalidGraphic.
void PlayWmfRecord(uint16_t function, ByteReader& body, MetafilePlayer& player);

}  // namespace vantrel
