/*
 * Bounds-checked little-endian reads over a fixed span, each failure raised as EInvalidGraphic
 * naming the field, plus a helper that loads a stream's remainder into memory.
 */
#include "platform/graphics/byte_reader.h"

#include <algorithm>
#include <vector>

#include "platform/errors.h"
#include "platform/stream.h"

namespace vantrel {

void ByteReader::Require(size_t count, const char* what) const {
    // Compares with Remaining instead of adding to position_, so a huge count cannot overflow the
    // test.
    if (count > Remaining()) throw EInvalidGraphic(std::string("Unexpected end of data in ") + what);
}

uint8_t ByteReader::U8(const char* what) {
    Require(1, what);
    return data_[position_++];
}

uint16_t ByteReader::U16(const char* what) {
    Require(2, what);
    const uint16_t value = static_cast<uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
    position_ += 2;
    return value;
}

uint32_t ByteReader::U32(const char* what) {
    Require(4, what);
    uint32_t value = 0;
    // Assembles from the highest byte down: bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) value = (value << 8) | data_[position_ + static_cast<size_t>(i)];
    position_ += 4;
    return value;
}

std::span<const uint8_t> ByteReader::Bytes(size_t count, const char* what) {
    Require(count, what);
    const std::span<const uint8_t> bytes = data_.subspan(position_, count);
    position_ += count;
    return bytes;
}

void ByteReader::Seek(size_t position, const char* what) {
    if (position > data_.size()) throw EInvalidGraphic(std::string("Offset past the end of data in ") + what);
    position_ = position;
}

std::vector<uint8_t> ReadStreamTail(TStream& stream, int64_t maxBytes) {
    // Clamped to 0 when the position is past the end; at most maxBytes are read.
    const int64_t available = std::max<int64_t>(0, stream.Size() - stream.Position());
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min(available, maxBytes)));
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

}  // namespace vantrel
