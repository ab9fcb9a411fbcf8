/*
 * Reads a TStream through an 8192-byte buffer that Fill refills only once every buffered byte is
 * used; Skip and Sync move the stream itself past or back to the bytes the buffer holds.
 */
#include "coding/buffered_reader.h"

#include <algorithm>
#include <cstring>

namespace vantrel {

bool TBufferedReader::Fill() {
    if (position_ < filled_) return true;
    // A negative Read result counts as nothing read, so a failing stream looks like its end.
    filled_ = std::max<int64_t>(0, stream_.Read(buffer_.data(), static_cast<int64_t>(buffer_.size())));
    position_ = 0;
    return filled_ > 0;
}

int64_t TBufferedReader::ReadBytes(uint8_t* dest, int64_t count) {
    int64_t done = 0;
    while (done < count && Fill()) {
        const int64_t n = std::min(count - done, filled_ - position_);
        std::memcpy(dest + done, buffer_.data() + position_, static_cast<size_t>(n));
        position_ += n;
        done += n;
    }
    return done;
}

void TBufferedReader::ReadOrZero(uint8_t* dest, int64_t count) {
    const int64_t got = ReadBytes(dest, count);
    if (got < count) {
        std::memset(dest + got, 0, static_cast<size_t>(count - got));
        cameShort_ = true;
    }
}

void TBufferedReader::Skip(int64_t count) {
    const int64_t buffered = std::min(count, filled_ - position_);
    position_ += buffered;
    if (count > buffered) stream_.Seek(count - buffered, SeekOrigin::Current);
}

void TBufferedReader::Sync() {
    // Seeks back over the buffered bytes not yet used; e.g. 100 filled and 30 used goes back 70.
    if (position_ < filled_) stream_.Seek(position_ - filled_, SeekOrigin::Current);
    filled_ = position_ = 0;
}

}  // namespace vantrel
