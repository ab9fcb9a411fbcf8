#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// Small routines shared by the GIF codec and picture classes.

// Bytes of a row of `bits` pixels: the bit length rounded up to a multiple of alignment bits.
constexpr int64_t AlignedRowBytes(int64_t bits, int64_t bitsPerPixel, int64_t alignment) {
    return (bits * bitsPerPixel + alignment - 1) / alignment * alignment / 8;
}

// 0 for 0 colours, else the fewest bits b (from 1) with 2^b >= colors.
int BitsPerPixelForColors(int64_t colors);

void StreamWriteByte(TStream& stream, uint8_t value);
// The next byte, or 0 when the stream has none left (0 ends every list of GIF blocks).
uint8_t StreamReadByte(TStream& stream);
// Reads exactly size bytes; fewer raise GIFException "Premature end of data".
void StreamReadExact(TStream& stream, void* buffer, int64_t size);

// GIF data sub-blocks: each string as blocks of at most 255 bytes behind their length byte,
// then one zero byte. Empty strings write nothing.
void WriteSubBlocks(TStream& stream, const std::vector<std::string>& strings);
// Replaces strings by the sub-blocks read, one string per block, up to the zero length byte
// or the end of the stream; a block cut short raises GIFException "Premature end of data".
void ReadSubBlocks(TStream& stream, std::vector<std::string>& strings);

// Turns count palette entries (red, green, blue, flags) into colour-table entries (blue,
// green, red, 0) in place.
void SwapRedBlue(void* entries, int count);

}  // namespace vantrel
