/*
 * Two TStream variants. TNulStream keeps only a position and a high-water size, so output written
 * through it is measured without being stored. TIEBufferedReadStream serves reads from a block
 * fetched at its own position_. Seeking to a new position or changing the buffer size calls
 * Refill, which discards whatever was buffered.
 */
#include "imaging/model/ie_streams.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace vantrel {

namespace {

// a + b, held to the 64-bit range: counts and offsets come from callers unchecked.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    // __builtin_add_overflow stores the wrapped sum and answers true on overflow. The clamp then
    // goes to the side b pushes toward, so INT64_MAX + 5 gives INT64_MAX.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace

// ---- TNulStream

void TNulStream::Move(int64_t position) {
    // Negative positions clamp to 0, and the size is the furthest position ever reached, so
    // Seek(100, Beginning) on an empty stream makes Size() 100.
    position_ = std::max<int64_t>(position, 0);
    size_ = std::max(size_, position_);
}

int64_t TNulStream::Read(void*, int64_t count) {
    Move(SaturatingAdd(position_, std::max<int64_t>(count, 0)));
    return count;
}

int64_t TNulStream::Write(const void*, int64_t count) {
    Move(SaturatingAdd(position_, std::max<int64_t>(count, 0)));
    return count;
}

int64_t TNulStream::Seek(int64_t offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Beginning: Move(offset); break;
        case SeekOrigin::Current: Move(SaturatingAdd(position_, offset)); break;
        case SeekOrigin::End: position_ = std::max<int64_t>(SaturatingAdd(size_, offset), 0); break;
    }
    return position_;
}

// ---- TIEBufferedReadStream

TIEBufferedReadStream::TIEBufferedReadStream(TStream& source, int bufferSize)
    : source_(source), position_(source.Position()), sourceSize_(source.Size()) {
    SetBufferSize(bufferSize);
}

void TIEBufferedReadStream::SetBufferSize(int size) {
    // The buffer holds at least one byte and no more than the bytes left from position_: with 1000
    // bytes left, a request of 65536 gives a 1000-byte buffer.
    const int64_t left = std::max<int64_t>(sourceSize_ - position_, 1);
    buffer_.assign(static_cast<size_t>(std::clamp<int64_t>(size, 1, left)), 0);
    Refill();
}

void TIEBufferedReadStream::Refill() {
    bufferIndex_ = 0;
    bufferFilled_ = 0;
    if (position_ >= sourceSize_) return;
    // The source position is set on every refill, so reads stay correct even if other code moved
    // the source in between.
    source_.SetPosition(position_);
    const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(buffer_.size()), sourceSize_ - position_);
    bufferFilled_ = std::max<int64_t>(source_.Read(buffer_.data(), wanted), 0);
}

int64_t TIEBufferedReadStream::Read(void* buffer, int64_t count) {
    // The request is capped at what remains of the size taken at creation, so a read at or past
    // the end answers 0 without touching the source.
    count = std::min(std::max<int64_t>(count, 0), std::max<int64_t>(sourceSize_ - position_, 0));
    // A request larger than the buffer grows the buffer to the request and refills from position_,
    // so one source read covers it.
    if (count > static_cast<int64_t>(buffer_.size())) SetBufferSize(static_cast<int>(std::min<int64_t>(count, INT32_MAX)));
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t copied = 0;
    while (copied < count) {
        if (bufferIndex_ >= bufferFilled_) {
            Refill();
            if (bufferFilled_ == 0) break;  // the source gave out early
        }
        const int64_t piece = std::min(count - copied, bufferFilled_ - bufferIndex_);
        std::memcpy(out + copied, buffer_.data() + bufferIndex_, static_cast<size_t>(piece));
        copied += piece;
        bufferIndex_ += piece;
        position_ += piece;
    }
    return copied;
}

int64_t TIEBufferedReadStream::Write(const void*, int64_t) { throw Error("TIEBufferedReadStream cannot write!"); }

void TIEBufferedReadStream::SetSize(int64_t) { throw Error("TIEBufferedReadStream cannot write!"); }

int64_t TIEBufferedReadStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t target = position_;
    switch (origin) {
        case SeekOrigin::Beginning: target = offset; break;
        case SeekOrigin::Current: target = SaturatingAdd(position_, offset); break;
        case SeekOrigin::End: target = SaturatingAdd(sourceSize_, offset); break;
    }
    target = std::max<int64_t>(target, 0);
    if (target != position_) {
        position_ = target;
        Refill();
    }
    return position_;
}

}  // namespace vantrel
