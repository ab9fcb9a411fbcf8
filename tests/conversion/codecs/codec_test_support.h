#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/stream.h"

namespace vantrel::testing {

// Inflates a complete zlib stream; nothing when it is damaged or incomplete.
inline std::optional<std::vector<uint8_t>> InflateZlib(const uint8_t* data, size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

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
