/*
 * Reads bytes for format checks without moving the stream: the position is saved, moved, read from
 * and restored.
 */
#include "imaging/io/ie_stream_peek.h"

namespace vantrel {

std::vector<uint8_t> IEPeekBytes(TStream& stream, int64_t count) {
    return IEPeekBytesAt(stream, stream.Position(), count);
}

std::vector<uint8_t> IEPeekBytesAt(TStream& stream, int64_t position, int64_t count) {
    const int64_t restore = stream.Position();
    std::vector<uint8_t> bytes(static_cast<size_t>(count), 0);
    stream.SetPosition(position);
    stream.Read(bytes.data(), count);
    // Restored whether or not the read delivered every byte.
    stream.SetPosition(restore);
    return bytes;
}

}  // namespace vantrel
