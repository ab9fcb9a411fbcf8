/*
 * Inflates a whole zlib stream into 16 KiB output chunks. Deflates a buffer in one call into space
 * of compressBound's size, then trims it to the length zlib reports.
 */
#include "support/oracles/zlib_oracle.h"

#include <zlib.h>

namespace vantrel::testing {

std::optional<std::vector<uint8_t>> InflateZlib(const uint8_t* data, size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    // Any result other than Z_OK ends the loop, so a stream whose input runs out before its end
    // yields nothing.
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

std::vector<uint8_t> DeflateZlib(const std::vector<uint8_t>& raw, int level) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level);
    packed.resize(size);
    return packed;
}

}  // namespace vantrel::testing
