/*
 * Appends little-endian integers to an in-memory buffer and sends the whole buffer to a stream in
 * one call.
 */
#include "platform/graphics/byte_writer.h"

#include "platform/stream.h"

namespace vantrel {

void ByteWriter::U16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void ByteWriter::PatchU32(size_t offset, uint32_t value) {
    // at() raises std::out_of_range unless all four bytes already exist.
    for (size_t i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void ByteWriter::WriteTo(TStream& stream) const {
    stream.WriteBuffer(bytes_.data(), static_cast<int64_t>(bytes_.size()));
}

}  // namespace vantrel
