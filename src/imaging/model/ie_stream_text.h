#pragma once
#include <cstdint>
#include <string_view>

#include "platform/stream.h"

namespace vantrel {

// Writes count bytes; sets aborting when the stream takes fewer, else leaves it as it was.
void IESafeStreamWrite(TStream& stream, bool& aborting, const void* buffer, int64_t count);
// The text's bytes, no terminator.
void IEWriteTextToStream(TStream& stream, std::string_view text);
// The text, then CR LF.
void IEWriteLineCRLF(TStream& stream, std::string_view text);
// The text, then LF.
void IEWriteLineLF(TStream& stream, std::string_view text);

}  // namespace vantrel
