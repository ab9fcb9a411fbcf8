#pragma once
#include <cstdint>
#include <vector>

#include "coding/little_endian.h"
#include "platform/stream.h"

namespace vantrel {

// Reads up to count bytes at the stream's position and puts the position back. Bytes the
// stream could not deliver are zero, so a short stream never looks like a longer one's header.
std::vector<uint8_t> IEPeekBytes(TStream& stream, int64_t count);

// The same, at an absolute position.
std::vector<uint8_t> IEPeekBytesAt(TStream& stream, int64_t position, int64_t count);

constexpr uint16_t IEGetBE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
constexpr uint32_t IEGetBE32(const uint8_t* p) { return uint32_t{IEGetBE16(p)} << 16 | IEGetBE16(p + 2); }
// In the byte order of a TIFF structure: little-endian ("II") when intel.
constexpr uint16_t IEGet16(const uint8_t* p, bool intel) { return intel ? GetLE16(p) : IEGetBE16(p); }
constexpr uint32_t IEGet32(const uint8_t* p, bool intel) { return intel ? GetLE32(p) : IEGetBE32(p); }

}  // namespace vantrel
