#pragma once
// zlib as the independent inflater of the program's deflate streams and maker of the streams
// its readers inflate.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel::testing {

// Inflates a complete zlib stream; nothing when it is damaged or incomplete.
std::optional<std::vector<uint8_t>> InflateZlib(const uint8_t* data, size_t size);

// zlib's own stream of the bytes at the level (-1: zlib's default, 0 to 9).
std::vector<uint8_t> DeflateZlib(const std::vector<uint8_t>& raw, int level = -1);

}  // namespace vantrel::testing
