/*
 * Small helpers for the PNG tests: reading files and fixtures, moving a TPNGImage to and from byte
 * vectors through memory streams, reading a bitmap's pixels as RGB bytes, and splitting a PNG into
 * its stored chunks. ChunksOf walks the length fields from the signature on, and ChunkTypes keeps
 * only the type names so tests can count chunks.
 */
#pragma once
// Shared helpers of the PNG picture class tests: files, pixels and chunks.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/build_tree.h"
#include "formats/png/png_image.h"
#include "platform/gdi/dib_pixels.h"
#include "platform/stream.h"

namespace vantrel::png_test {

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::filesystem::path Fixture(const std::string& name) {
    return vantrel::testing::FixturesFolder() / "png" / name;
}

inline void LoadBytes(TPNGImage& image, const std::vector<uint8_t>& file) {
    TReadOnlyMemoryStream stream(file.data(), static_cast<int64_t>(file.size()));
    image.LoadFromStream(stream);
}

inline std::vector<uint8_t> SaveBytes(const TPNGImage& image) {
    TMemoryStream stream;
    image.SaveToStream(stream);
    // The stream's whole contents, i.e. every byte SaveToStream wrote.
    return stream.Data();
}

// The bitmap's pixels as red, green, blue bytes, top row first.
inline std::vector<uint8_t> RgbOf(const TBitmap& bitmap) {
    std::vector<uint8_t> rgb;
    // Pixels are read through the bitmap's platform handle, not its scan lines.
    const std::optional<DibPixels> pixels = DibPixels::Of(*bitmap.Handle());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const PlatformColor colour = pixels->Get(x, y);
            // Three bytes per pixel in red, green, blue order, so the result holds width × height
            // × 3 bytes.
            rgb.insert(rgb.end(), {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
        }
    }
    return rgb;
}

// One chunk copied whole, so tests can compare or reinsert it byte for byte.
struct RawChunk {
    std::string Type;
    std::vector<uint8_t> Bytes;  // length, type, data and CRC as stored
};

// The chunks of a well-formed file in order.
inline std::vector<RawChunk> ChunksOf(const std::vector<uint8_t>& file) {
    std::vector<RawChunk> chunks;
    // Starts past the 8-byte signature and stops when fewer than the 12 bytes of length, type and
    // CRC remain; each stored length must fit inside the file.
    for (size_t position = 8; position + 12 <= file.size();) {
        // The length field is big-endian.
        const size_t length = (size_t{file[position]} << 24) | (size_t{file[position + 1]} << 16) |
                              (size_t{file[position + 2]} << 8) | file[position + 3];
        const auto begin = file.begin() + static_cast<std::ptrdiff_t>(position);
        chunks.push_back({std::string(begin + 4, begin + 8), std::vector<uint8_t>(begin, begin + 12 + static_cast<std::ptrdiff_t>(length))});
        // Length, type and CRC add 12 bytes to the data: an IHDR of 13 data bytes spans 25, so the
        // next chunk starts at 33.
        position += 12 + length;
    }
    return chunks;
}

inline std::vector<std::string> ChunkTypes(const std::vector<uint8_t>& file) {
    std::vector<std::string> types;
    for (const RawChunk& chunk : ChunksOf(file)) types.push_back(chunk.Type);
    return types;
}

}  // namespace vantrel::png_test
