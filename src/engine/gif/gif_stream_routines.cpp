/*
 * Byte-level stream reads and writes, GIF sub-block framing, bit-depth sizing and palette-entry
 * conversion for the GIF code.
 */
#include "engine/gif/gif_stream_routines.h"

#include <algorithm>
#include <utility>

#include "engine/gif/gif_exception.h"

namespace vantrel {

int BitsPerPixelForColors(int64_t colors) {
    if (colors <= 0) return 0;
    int bits = 1;
    while ((int64_t{1} << bits) < colors) ++bits;
    return bits;
}

void StreamWriteByte(TStream& stream, uint8_t value) { stream.Write(&value, 1); }

uint8_t StreamReadByte(TStream& stream) {
    uint8_t value = 0;
    // A short read yields 0, which also ends the sub-block loops.
    return stream.Read(&value, 1) == 1 ? value : 0;
}

void StreamReadExact(TStream& stream, void* buffer, int64_t size) {
    if (size > 0 && stream.Read(buffer, size) != size) RaiseGIFError("Premature end of data");
}

void WriteSubBlocks(TStream& stream, const std::vector<std::string>& strings) {
    for (const std::string& text : strings) {
        // A 600-byte string becomes blocks of 255, 255 and 90 bytes. An empty string never enters
        // the loop.
        for (size_t at = 0; at < text.size(); at += 255) {
            const size_t length = std::min<size_t>(255, text.size() - at);
            StreamWriteByte(stream, static_cast<uint8_t>(length));
            stream.Write(text.data() + at, static_cast<int64_t>(length));
        }
    }
    StreamWriteByte(stream, 0);
}

void ReadSubBlocks(TStream& stream, std::vector<std::string>& strings) {
    strings.clear();
    // The loop stops at a zero length byte, or at the end of the stream because StreamReadByte
    // then yields 0.
    for (uint8_t length = StreamReadByte(stream); length != 0; length = StreamReadByte(stream)) {
        std::string block(length, '\0');
        StreamReadExact(stream, block.data(), length);
        strings.push_back(std::move(block));
    }
}

void SwapRedBlue(void* entries, int count) {
    auto* bytes = static_cast<uint8_t*>(entries);
    for (int i = 0; i < count; ++i, bytes += 4) {
        std::swap(bytes[0], bytes[2]);
        // Byte 3 held the palette flags and is cleared.
        bytes[3] = 0;
    }
}

}  // namespace vantrel
