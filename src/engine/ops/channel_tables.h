#pragma once
#include <array>
#include <cstdint>

#include "engine/fast_dib.h"

namespace vantrel {

// A value map for one colour channel.
using ChannelTable = std::array<uint8_t, 256>;

// The table that maps every value to itself.
ChannelTable IdentityChannelTable();

// Maps every pixel's red, green and blue through their tables: the colour table at 1, 4 and 8
// bits per pixel, every pixel word through one word table at 16, bytes 0 to 2 at 24 and 32
// (byte 3 keeps its value). Other depths are left unchanged.
void ApplyChannelTables(TQxDIB& dib, const ChannelTable& red, const ChannelTable& green, const ChannelTable& blue);

// Maps lo..hi linearly onto outLo..outHi in 16.16 fixed point; writes nothing when hi is not
// above lo, and no entry outside lo..hi.
void BuildStretchTable(ChannelTable& table, uint8_t lo, uint8_t outLo, uint8_t hi, uint8_t outHi);

// Stretches each channel's range of values onto 0..255 at 1, 4, 8, 16, 24 or 32 bits per
// pixel. A channel whose values are all equal keeps them.
void AutoContrast(TQxDIB& dib);

}  // namespace vantrel
