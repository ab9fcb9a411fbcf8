/*
 * Frames PNG chunks for output and computes their CRC. Each chunk is written as its big-endian
 * length, its big-endian type, its data, and a CRC over the type and data. A chunk can also reach
 * its owner image, the list's first gamma chunk, and the header chunk, which must be the first
 * chunk of the list.
 */
#include "formats/png/chunk.h"

#include <zlib.h>

#include <array>

#include "formats/png/chunk_list.h"
#include "formats/png/png_chunks.h"
#include "formats/png/png_error.h"

namespace vantrel {

namespace {

// Most significant byte first, as PNG stores integers: 0x01020304 becomes the bytes 01 02 03 04.
std::array<uint8_t, 4> BigEndian(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

}  // namespace

uint32_t ChunkCRC(uint32_t chunkType, const uint8_t* data, size_t size) {
    const std::array<uint8_t, 4> type = BigEndian(chunkType);
    // The type bytes seed the CRC because the PNG CRC covers the type and data but not the length.
    uLong crc = crc32(0L, type.data(), 4);
    // zlib answers its initial value for a null buffer, so empty data is left out; chunk data
    // never exceeds 2 GiB, within one call.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    return static_cast<uint32_t>(crc);
}

TChunk::TChunk(TChunkList& list) : list_(list) {}

TChunk::~TChunk() = default;

void TChunk::AssignChunk(const TChunk& other) {
    ChunkType = other.ChunkType;
    // Clearing first makes the copy replace the old data instead of appending to it.
    Data.Clear();
    Data.WriteBuffer(other.Data.Memory(), static_cast<int64_t>(other.Data.Data().size()));
}

void TChunk::SaveChunk(TStream& stream) { WriteFramed(stream); }

void TChunk::WriteFramed(TStream& stream) const {
    const auto size = static_cast<uint32_t>(Data.Data().size());
    stream.WriteBuffer(BigEndian(size).data(), 4);
    stream.WriteBuffer(BigEndian(ChunkType).data(), 4);
    stream.WriteBuffer(Data.Memory(), size);
    stream.WriteBuffer(BigEndian(ChunkCRC(ChunkType, Data.Memory(), size)).data(), 4);
}

TPNGImage& TChunk::OwnerImage() const { return list_.Owner(); }

TChunkGAMA* TChunk::GammaChunk() const { return list_.FirstOf<TChunkGAMA>(); }

TChunkIHDR& TChunk::HeaderChunk() const {
    // The count check keeps ChunkAt(0) off an empty list, and dynamic_cast gives null when the
    // first chunk is of another type; both cases raise the same error.
    auto* header = list_.Count() > 0 ? dynamic_cast<TChunkIHDR*>(&list_.ChunkAt(0)) : nullptr;
    if (!header) {
        RaisePNGError("This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk.");
    }
    return *header;
}

}  // namespace vantrel
