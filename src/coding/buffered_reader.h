#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/stream.h"

namespace vantrel {

// Reads a stream through a buffer, byte by byte or in blocks; reads past the end come back short.
// Sync moves the stream back to the first byte not yet consumed.
class TBufferedReader {
public:
    explicit TBufferedReader(TStream& stream) : stream_(stream) {}

    // The next byte, or -1 at the end.
    int NextByte() { return Fill() ? buffer_[static_cast<size_t>(position_++)] : -1; }
    // Steps back over the byte just read.
    void Unget() { --position_; }
    // Reads up to count bytes; answers how many were read.
    int64_t ReadBytes(uint8_t* dest, int64_t count);
    // As ReadBytes; the bytes past the end of the stream are set to 0.
    void ReadOrZero(uint8_t* dest, int64_t count);
    // True once ReadOrZero has met the end of the stream.
    bool CameShort() const { return cameShort_; }
    void Skip(int64_t count);
    bool AtEnd() { return !Fill(); }
    // The bytes not yet consumed, buffered or still in the stream.
    int64_t BytesLeft() { return std::max<int64_t>(0, stream_.Size() - stream_.Position()) + filled_ - position_; }
    void Sync();

private:
    bool Fill();

    TStream& stream_;
    std::array<uint8_t, 8192> buffer_{};
    int64_t filled_ = 0;
    int64_t position_ = 0;
    bool cameShort_ = false;
};

}  // namespace vantrel
