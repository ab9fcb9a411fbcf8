/*
 * Holds the chunks of one image in file order and lets callers add, insert, find, move and remove
 * them. LoadChunk checks framing and CRC, builds each chunk through the class registered for its
 * type, and merges every IDAT after the first into the first, so the image data ends up in one
 * chunk.
 */
#include "formats/png/chunk_list.h"

#include <algorithm>
#include <array>
#include <limits>

#include "formats/png/chunk_classes.h"
#include "formats/png/chunk_idat.h"
#include "formats/png/png_error.h"

namespace vantrel {

namespace {

constexpr const char* kCorrupted = "Can't read the PNG image, it has corrupted data. ";
constexpr int64_t kMaxChunkLength = std::numeric_limits<int32_t>::max();

uint32_t ReadBigEndian(TStream& stream) {
    std::array<uint8_t, 4> bytes{};
    stream.ReadBuffer(bytes.data(), 4);
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// A chunk is critical when bit 5 of its first letter is clear, that is, when the letter is
// uppercase.
bool IsCritical(uint32_t chunkType) { return ((chunkType >> 24) & 0x20) == 0; }

}  // namespace

TChunk& TChunkList::LoadChunk(TStream& stream) {
    // Length, type and CRC take 12 bytes; the data must fit in what is left.
    const int64_t left = stream.Size() - stream.Position();
    if (left < 12) RaisePNGError(kCorrupted);
    const int64_t length = ReadBigEndian(stream);
    // With 20 bytes left the data may be at most 8 bytes; the length is read unsigned, so values
    // up to 2^32 - 1 reach this check.
    if (length > kMaxChunkLength || length > left - 12) RaisePNGError(kCorrupted);
    const uint32_t chunkType = ReadBigEndian(stream);
    const int index = ChunkClassRegistry().IndexOfType(chunkType);
    if (index < 0 && IsCritical(chunkType)) {
        RaisePNGError("The currently being loaded image contains critical(s) chunk(s) not reconized by the decoder.");
    }
    std::unique_ptr<TChunk> chunk =
        index < 0 ? CreateChunk<TChunk>(*this) : ChunkClassRegistry().Item(index).Class(*this);
    // The type read from the file replaces any type the class's constructor set.
    chunk->ChunkType = chunkType;
    chunk->Data.Clear();
    chunk->Data.SetSize(length);
    stream.ReadBuffer(chunk->Data.Memory(), length);
    const uint32_t crc = ReadBigEndian(stream);
    if (crc != ChunkCRC(chunkType, chunk->Data.Memory(), static_cast<size_t>(length))) RaisePNGError(kCorrupted);
    // The first IDAT is looked up before this chunk is added, so it is itself stored; later ones
    // give their data to it and are destroyed on return.
    if (auto* first = FirstOf<TChunkIDAT>(); first && dynamic_cast<TChunkIDAT*>(chunk.get())) {
        first->Data.Seek(0, SeekOrigin::End);
        first->Data.WriteBuffer(chunk->Data.Memory(), length);
        return *first;
    }
    chunks_.push_back(std::move(chunk));
    return *chunks_.back();
}

TChunk& TChunkList::AddChunkOfClass(TChunkClass chunkClass) {
    chunks_.push_back(chunkClass(*this));
    return *chunks_.back();
}

TChunk& TChunkList::InsertChunkOfClass(TChunkClass chunkClass, int index) {
    // Out-of-range indexes are clamped: -1 inserts at the front, any index past the end appends.
    index = std::clamp(index, 0, Count());
    return **chunks_.insert(chunks_.begin() + index, chunkClass(*this));
}

int TChunkList::IndexOfChunkClass(TChunkClass chunkClass) const {
    for (int i = 0; i < Count(); ++i) {
        if (chunks_[i]->Class() == chunkClass) return i;
    }
    return -1;
}

int TChunkList::IndexOfChunkType(uint32_t chunkType) const {
    for (int i = 0; i < Count(); ++i) {
        if (chunks_[i]->ChunkType == chunkType) return i;
    }
    return -1;
}

void TChunkList::CheckIndex(int index) const {
    if (index < 0 || index >= Count()) RaisePNGError("The chunk index especified is out of the range.");
}

TChunk& TChunkList::ChunkAt(int index) const {
    CheckIndex(index);
    return *chunks_[index];
}

void TChunkList::MoveChunk(int from, int to) {
    CheckIndex(from);
    CheckIndex(to);
    // Erasing before inserting leaves the chunk at position to: moving 0 to 2 in A B C D gives B C
    // A D.
    std::unique_ptr<TChunk> moved = std::move(chunks_[from]);
    chunks_.erase(chunks_.begin() + from);
    chunks_.insert(chunks_.begin() + to, std::move(moved));
}

void TChunkList::RemoveChunk(TChunk& chunk) {
    for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
        if (it->get() == &chunk) {
            // Erasing destroys the chunk, so references to it become invalid.
            chunks_.erase(it);
            return;
        }
    }
    RaisePNGError(
        "The especified chunk is not inside the chunk list containing the method being used. The funcion could "
        "not be completed.");
}

}  // namespace vantrel
