#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrel {

class TStream;

// Little-endian reads from a byte range with every read bounded by the range: reading past its
// end raises EInvalidGraphic naming what was being read.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t U8(const char* what);
    uint16_t U16(const char* what);
    int16_t I16(const char* what) { return static_cast<int16_t>(U16(what)); }
    uint32_t U32(const char* what);
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    // The next count bytes, consumed.
    std::span<const uint8_t> Bytes(size_t count, const char* what);
    void Skip(size_t count, const char* what) { Bytes(count, what); }

    size_t Position() const { return position_; }
    void Seek(size_t position, const char* what);
    size_t Remaining() const { return data_.size() - position_; }
    bool AtEnd() const { return position_ == data_.size(); }
    std::span<const uint8_t> Data() const { return data_; }

private:
    void Require(size_t count, const char* what) const;

    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

// Reads the rest of a stream into memory, at most maxBytes of it.
std::vector<uint8_t> ReadStreamTail(TStream& stream, int64_t maxBytes);

}  // namespace vantrel
