#pragma once
#include <cstdint>

namespace vantrel::testing {

// The field types of TIFF directory entries that the tests write and expect.
inline constexpr uint16_t kByte = 1;
inline constexpr uint16_t kAscii = 2;
inline constexpr uint16_t kShort = 3;
inline constexpr uint16_t kLong = 4;
inline constexpr uint16_t kRational = 5;
inline constexpr uint16_t kUndefined = 7;
inline constexpr uint16_t kSRational = 10;

}  // namespace vantrel::testing
