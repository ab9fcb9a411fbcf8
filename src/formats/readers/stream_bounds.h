#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// Bytes from the stream's position to its end (0 when the position is past it).
int64_t BytesLeft(TStream& stream);

// Raises EInvalidGraphic with the invalid-format message for the label unless count bytes at
// offset (from base) lie inside the stream. Offsets and counts are 64-bit, so sums of header
// numbers cannot wrap.
// Reads size bytes from the stream's position into header and goes back to that position; false
// (nothing read) unless more than size bytes remain. The shared form of the content tests.
bool PeekHeader(TStream& stream, uint8_t* header, int64_t size);

// Every byte from the stream's position to its end.
std::vector<uint8_t> ReadToEnd(TStream& stream);

void RequireInStream(TStream& stream, int64_t base, uint64_t offset, uint64_t count, std::string_view label);

}  // namespace vantrel
