#pragma once
// Channel data of Photoshop documents in ZIP compression: one zlib stream per channel, its rows
// optionally stored as differences from the sample to their left.
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel {

// The height rows of rowLength bytes that the zlib data holds, with the differences summed up
// again when predicted (per byte at depth 8, per big-endian 16-bit sample at depth 16). Data
// that is damaged or too short raises EReadError.
std::vector<uint8_t> PsdInflateChannel(std::span<const uint8_t> packed, int64_t rowLength, int height, uint16_t depth,
                                       bool predicted);

}  // namespace vantrel
