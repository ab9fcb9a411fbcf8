#pragma once
#include <cstdint>
#include <vector>

#include "coding/exif_directory.h"

namespace vantrel {

// The maker note of an Exif block as a self-contained little-endian directory: its entry
// count, the entries, then the longer values, with offsets counted from the directory's start.
// Empty unless the note starts with a count of at most 256 entries that it holds. Entries stop
// at the first of an unknown type; an entry whose value does not lie inside the block is left
// out.
std::vector<uint8_t> SelfContainedMakerNote(const ExifBytes& block, const ExifEntry& makerNote);

// The same directory placed at position in a block: the offsets of the longer values are moved
// by position. Entries whose moved offset would not fit 32 bits make the note empty.
std::vector<uint8_t> RelocatedMakerNote(const std::vector<uint8_t>& directory, uint32_t position);

}  // namespace vantrel
