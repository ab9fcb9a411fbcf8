/*
 * Bounds helpers shared by the readers: counting the bytes left, peeking at a header without
 * moving, reading the rest of the stream and rejecting ranges that fall outside it.
 */
#include "formats/readers/stream_bounds.h"

#include <algorithm>

#include "formats/reader_helpers.h"
#include "formats/reader_messages.h"

namespace vantrel {

int64_t BytesLeft(TStream& stream) {
    const int64_t position = stream.Position();
    return std::max<int64_t>(stream.Size() - position, 0);
}

bool PeekHeader(TStream& stream, uint8_t* header, int64_t size) {
    const int64_t start = stream.Position();
    if (BytesLeft(stream) <= size) return false;
    stream.ReadBuffer(header, size);
    stream.SetPosition(start);
    return true;
}

std::vector<uint8_t> ReadToEnd(TStream& stream) {
    std::vector<uint8_t> bytes(static_cast<size_t>(BytesLeft(stream)));
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

void RequireInStream(TStream& stream, int64_t base, uint64_t offset, uint64_t count, std::string_view label) {
    const auto available = static_cast<uint64_t>(std::max<int64_t>(stream.Size() - base, 0));
    // Checking offset first lets count be compared with the room after it, without adding the two.
    // With 900 bytes past base, offset 800 and count 200 fail because 200 > 100.
    if (offset > available || count > available - offset) RaiseInvalidGraphicFmt(kInvalidImageFormat, {label});
}

}  // namespace vantrel
