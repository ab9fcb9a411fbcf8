#pragma once
// The multi-byte integers of wireless bitmap headers: 7 value bits a byte, most significant
// group first, bit 7 set on every byte but the last.
#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// The coding of a value (at most 5 bytes).
std::vector<uint8_t> EncodeWbmpInteger(uint32_t value);

// Reads an integer of at most four bytes (28 value bits); false at the end of the stream.
bool ReadWbmpInteger(TStream& stream, uint32_t& value);

}  // namespace vantrel
