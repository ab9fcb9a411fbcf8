#pragma once
#include <cstdint>
#include <span>

#include "platform/graphics/metafile_player.h"

namespace vantrel {

// The type of a record that stretches a bitmap; written by the file writer.
constexpr uint32_t EMR_STRETCHDIBITS = 81;

// Plays one record of an enhanced metafile, the whole record with its type and size. A record
// the player cannot draw, or whose parameters pass its end, is counted as skipped; records
// that change nothing on a picture (palettes, clipping, comments) are passed over. A broken
// bitmap raises EInvalidGraphic.
void PlayEmfRecord(uint32_t type, std::span<const uint8_t> record, MetafilePlayer& player);

}  // namespace vantrel
