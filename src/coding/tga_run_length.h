#pragma once
#include <cstdint>
#include <vector>

namespace vantrel {

// Appends the Targa run-length packets of a row of count pixels of pixelBytes each: a repeat
// packet (0x80 + n - 1 and one pixel) for each run of 2 to 128 equal pixels, a raw packet
// (n - 1 and the pixels) for up to 128 pixels that differ from their successors.
void EncodeTgaRow(const uint8_t* row, int count, int pixelBytes, std::vector<uint8_t>& dest);

}  // namespace vantrel
