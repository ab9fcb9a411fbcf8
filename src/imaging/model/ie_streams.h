#pragma once
#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace vantrel {

// A read-only stream over memory the caller owns.
using TIEMemStream = TReadOnlyMemoryStream;

// A stream that stores nothing and only counts: the size an encoder would write.
class TNulStream : public TStream {
public:
    // Both move the position by count and answer count; the buffer is not touched.
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    // Seeking from the beginning or the current position may extend the size; from the end
    // the size stays.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return size_; }
    void SetSize(int64_t size) override { size_ = size < 0 ? 0 : size; }

private:
    void Move(int64_t position);

    int64_t position_ = 0;
    int64_t size_ = 0;
};

// A read-ahead buffer in front of a source stream that is slow with small reads. The source's
// size is taken at creation; the buffer never grows beyond what the source still holds.
class TIEBufferedReadStream : public TStream {
public:
    TIEBufferedReadStream(TStream& source, int bufferSize);

    // Replaces the buffer and refills it at the current position.
    void SetBufferSize(int size);
    int BufferSize() const { return static_cast<int>(buffer_.size()); }

    // Answers the bytes read, 0 at the end of the source.
    int64_t Read(void* buffer, int64_t count) override;
    // Raise Error "TIEBufferedReadStream cannot write!".
    int64_t Write(const void* buffer, int64_t count) override;
    void SetSize(int64_t size) override;
    // A new position refills the buffer there.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Size() override { return sourceSize_; }

private:
    void Refill();

    TStream& source_;
    std::vector<uint8_t> buffer_;
    int64_t position_ = 0;
    int64_t bufferIndex_ = 0;
    int64_t bufferFilled_ = 0;  // bytes the last refill delivered
    int64_t sourceSize_ = 0;
};

}  // namespace vantrel
