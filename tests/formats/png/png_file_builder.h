/*
 * Helpers that write PNG byte streams directly. PngFile wraps each type and data pair as a chunk
 * behind the signature, Header fills the 13 IHDR bytes, and Deflated packs row data through the
 * zlib oracle. No order or validity checks are made, so callers can write deliberately broken
 * files.
 */
#pragma once
// Builds small PNG files chunk by chunk for the error and image data tests.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/oracles/zlib_oracle.h"

namespace vantrel::png_test {

using ChunkSpec = std::pair<std::string, std::vector<uint8_t>>;

// Most significant byte first, the byte order PNG uses for every integer field.
inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline std::vector<uint8_t> PngFile(const std::vector<ChunkSpec>& chunks) {
    // The fixed PNG file signature.
    std::vector<uint8_t> file = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    for (const auto& [type, data] : chunks) {
        PutBigEndian(file, static_cast<uint32_t>(data.size()));
        // Type and data are joined because the CRC covers both, but not the length.
        std::vector<uint8_t> typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        file.insert(file.end(), typed.begin(), typed.end());
        // zlib's crc32 from an initial 0 gives the PNG chunk CRC.
        PutBigEndian(file, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    }
    return file;
}

inline std::vector<uint8_t> Header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
                                   uint8_t interlace = 0) {
    std::vector<uint8_t> data;
    data.reserve(13);
    PutBigEndian(data, width);
    PutBigEndian(data, height);
    // Depth and colour type, then compression and filter methods fixed at 0, then interlace: 13
    // bytes in all.
    data.insert(data.end(), {depth, colorType, 0, 0, interlace});
    return data;
}

inline std::vector<uint8_t> Deflated(const std::vector<uint8_t>& raw) { return testing::DeflateZlib(raw); }

}  // namespace vantrel::png_test
