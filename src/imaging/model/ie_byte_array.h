#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// A growable byte buffer that grows in steps of 8,192 bytes and shrinks its block only when
// the size falls more than one step below the capacity.
class TIEByteArray {
public:
    static constexpr int32_t kBlock = 8192;

    TIEByteArray();
    int32_t Size() const { return size_; }
    int32_t Capacity() const { return static_cast<int32_t>(data_.size()); }
    uint8_t* Data() { return data_.data(); }
    const uint8_t* Data() const { return data_.data(); }

    // A negative size counts as 0.
    void SetSize(int32_t newSize);
    // Appends one byte.
    void AddByte(uint8_t value);
    // Appends up to count bytes from the stream (never more than it has left); returns the bytes
    // read.
    int32_t AppendFromStream(TStream& stream, int32_t count);

private:
    void Reallocate(int32_t capacity, int32_t bytesToKeep);

    int32_t size_ = 0;
    std::vector<uint8_t> data_;
};

}  // namespace vantrel
