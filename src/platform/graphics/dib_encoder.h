#pragma once
#include <cstdint>

#include "platform/dib_section.h"
#include "platform/graphics/byte_writer.h"

namespace vantrel {

// Bytes of the packed header that WriteDibHeader writes: the 40-byte header, the three masks
// of a bit-field section, the colour table of an indexed one.
uint32_t PackedDibHeaderSize(const DibSection& section);
// Bytes of the pixel rows that WriteDibBits writes.
uint32_t PackedDibBitsSize(const DibSection& section);

// Writes the section's header as a 40-byte info header with positive height (rows bottom-up),
// followed by its masks or colour table (biClrUsed entries when set, else 2^bits).
void WriteDibHeader(ByteWriter& out, const DibSection& section);
// Writes the section's rows bottom-up, whatever their order in memory.
void WriteDibBits(ByteWriter& out, const DibSection& section);

}  // namespace vantrel
