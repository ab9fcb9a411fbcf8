#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/stream.h"

namespace vantrel {

// The 12-byte header that TIFF, JPEG and PCX data may carry on streams: a four-letter tag
// ("TIFF", "JFIF", "PCX2"), a zero int32 and the int32 length of the data that follows, little
// endian.
constexpr int64_t kIEStreamHeaderSize = 12;

struct TIEStreamHeader {
    // The tag as text: up to five bytes, ending at the first zero byte.
    std::string Tag;
    int64_t Length = 0;
};

// Reads a header at the stream's position; nothing (position unknown) when fewer than 12 bytes
// remain.
std::optional<TIEStreamHeader> IEReadStreamHeader(TStream& stream);
// Writes a header at the stream's position.
void IEWriteStreamHeader(TStream& stream, std::string_view tag, int64_t length);

}  // namespace vantrel
