/*
 * A growable byte buffer in which the vector's length is the capacity and size_ is the used
 * length. SetSize is the only path that resizes: it grows to the request plus one 8,192-byte block
 * and shrinks once the size drops more than a block below capacity. AddByte and AppendFromStream
 * grow the buffer through SetSize and then write into it.
 */
#include "imaging/model/ie_byte_array.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

TIEByteArray::TIEByteArray() : data_(kBlock) {}

// Copies the first bytesToKeep bytes into a new zero-filled vector of exactly capacity bytes and
// swaps it in; bytes after bytesToKeep start at zero.
void TIEByteArray::Reallocate(int32_t capacity, int32_t bytesToKeep) {
    std::vector<uint8_t> fresh(static_cast<size_t>(capacity));
    std::copy_n(data_.begin(), bytesToKeep, fresh.begin());
    data_ = std::move(fresh);
}

void TIEByteArray::SetSize(int32_t newSize) {
    newSize = std::max(newSize, 0);
    const int64_t capacity = Capacity();
    if (newSize > size_) {
        // Growth example: size 0 and capacity 8192, then SetSize(10000) gives capacity 18192. The
        // 64-bit sum stops the capacity from passing INT32_MAX.
        if (newSize > capacity) Reallocate(static_cast<int32_t>(std::min<int64_t>(int64_t{newSize} + kBlock, INT32_MAX)), size_);
    } else if (newSize < capacity - kBlock) {
        Reallocate(kBlock + newSize, newSize);
    }
    size_ = newSize;
}

void TIEByteArray::AddByte(uint8_t value) {
    if (size_ == INT32_MAX) return;
    SetSize(size_ + 1);
    data_[size_ - 1] = value;
}

int32_t TIEByteArray::AppendFromStream(TStream& stream, int32_t count) {
    const int64_t left = std::max<int64_t>(0, stream.Size() - stream.Position());
    // A negative count reads nothing. The read is also capped by the bytes left in the stream and
    // by the room below INT32_MAX.
    const auto wanted = static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::min<int64_t>(left, INT32_MAX - size_)));
    const int32_t oldSize = size_;
    SetSize(oldSize + wanted);
    const auto got = static_cast<int32_t>(stream.Read(data_.data() + oldSize, wanted));
    // A short read trims the size back, so only bytes actually read count as content.
    if (got < wanted) SetSize(oldSize + got);
    return got;
}

}  // namespace vantrel
