#pragma once
#include <cstdint>

namespace vantrel {

// Numbers stored high byte first, as SGI, PSD and PNG files keep them.
constexpr uint16_t GetBE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
constexpr uint32_t GetBE32(const uint8_t* p) { return uint32_t{GetBE16(p)} << 16 | GetBE16(p + 2); }

}  // namespace vantrel
