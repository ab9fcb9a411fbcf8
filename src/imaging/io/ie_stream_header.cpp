/*
 * Reads and writes the 12-byte tag-and-length header in front of embedded TIFF, JPEG or PCX data.
 */
#include "imaging/io/ie_stream_header.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "coding/little_endian.h"

namespace vantrel {

std::optional<TIEStreamHeader> IEReadStreamHeader(TStream& stream) {
    std::array<uint8_t, kIEStreamHeaderSize> bytes{};
    if (stream.Read(bytes.data(), kIEStreamHeaderSize) != kIEStreamHeaderSize) return std::nullopt;
    // The tag stops at a zero in the first five bytes, so a four-letter tag ends at the zero
    // int32.
    const auto tagEnd = std::find(bytes.begin(), bytes.begin() + 5, uint8_t{0});
    TIEStreamHeader header;
    header.Tag.assign(bytes.begin(), tagEnd);
    // Read as signed: a stored 0xFFFFFFFF gives -1.
    header.Length = static_cast<int32_t>(GetLE32(bytes.data() + 8));
    return header;
}

void IEWriteStreamHeader(TStream& stream, std::string_view tag, int64_t length) {
    std::array<uint8_t, kIEStreamHeaderSize> bytes{};
    std::memcpy(bytes.data(), tag.data(), std::min<size_t>(tag.size(), 4));
    // Only the low 32 bits of length are stored.
    PutLE32(bytes.data() + 8, static_cast<uint32_t>(length));
    stream.WriteBuffer(bytes.data(), kIEStreamHeaderSize);
}

}  // namespace vantrel
