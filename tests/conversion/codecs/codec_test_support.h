#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/stream.h"
#include "support/oracles/zlib_oracle.h"

namespace vantrel::testing {

// Bytes that do not compress: a fixed linear congruential sequence.
inline std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed = 1) {
    std::vector<uint8_t> bytes(count);
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 23);
    }
    return bytes;
}

// A memory stream that accepts only the first `capacity` bytes written, like a full disk.
class TLimitedStream : public TMemoryStream {
public:
    explicit TLimitedStream(int64_t capacity) : capacity_(capacity) {}
    int64_t Write(const void* buffer, int64_t count) override {
        const int64_t room = std::max<int64_t>(0, capacity_ - Position());
        return TMemoryStream::Write(buffer, std::min(count, room));
    }

private:
    int64_t capacity_;
};

}  // namespace vantrel::testing
